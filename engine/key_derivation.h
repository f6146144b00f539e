// Turning a password into the 128-bit AES key of a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/wiping_storage.h"
#include "engine/failure.h"

namespace vantrel {

enum class KeyDerivationMethod { Simple, PBKDF1, PBKDF2 };

constexpr std::size_t kMessageKeyLength = 16;
constexpr std::uint32_t kPbkdf2Iterations = 2048;
constexpr std::size_t kPbkdf2SaltLength = 16;

// A derived key, or the failure of a request that no key can meet. The key
// is empty when failure is set, and also when the cryptographic service
// failed, which the caller words for its own operation.
struct DerivedKey {
    ByteBuffer key;
    std::optional<Failure> failure;
};

// The one place that picks a derivation and fixes its parameters, so that
// encryption and decryption always agree. The IV is the salt. Gives the
// 16-byte key.
DerivedKey DeriveMessageKey(KeyDerivationMethod method, std::span<const std::uint8_t> password,
                            std::span<const std::uint8_t> iv);

namespace basPwdDerive {

constexpr std::size_t kPbkdf1MaxKeyLength = 20;  // one SHA-1 digest
constexpr std::size_t kPbkdf1SaltLength = 8;
constexpr std::uint32_t kPbkdf1Iterations = 1000;

// The password bytes cut or zero-filled to keyLength.
ByteBuffer CreateKeySimple(std::span<const std::uint8_t> password, std::size_t keyLength);

// PBKDF1 (RFC 8018, 5.1) with SHA-1 and 1000 iterations over the password and
// the first 8 salt bytes (zero-filled when the salt is shorter). A keyLength
// above 20 gives no key and the failure DerivedKeyTooLong, titled
// "CreateKeyPBKDF1".
DerivedKey CreateKeyPBKDF1(std::span<const std::uint8_t> password, std::size_t keyLength,
                           std::span<const std::uint8_t> salt);

// PBKDF2 (RFC 8018, 5.2) with HMAC-SHA-1 over the first saltLength salt bytes.
ByteBuffer CreateKeyPBKDF2(std::span<const std::uint8_t> password, std::size_t keyLength,
                           std::span<const std::uint8_t> salt, std::size_t saltLength,
                           std::uint32_t iterations);

}  // namespace basPwdDerive
}  // namespace vantrel

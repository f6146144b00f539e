// The least that libcrypto itself needs for each of the engine's jobs: the
// yardstick the engine's benchmarks are measured against. Each returns what
// the engine's call returns, so that both do the same work, and stops at the
// first failing OpenSSL call (an empty result).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace vantrel::bench {

struct BareEncrypted {
    std::string ivHex, keyHex, messageBase64;
};
struct BareDecrypted {
    std::string keyHex, plaintext;
    bool padByteValid = false;
};

using BareKey = std::array<std::uint8_t, 16>;

// One buffer holds IV || message || padding; AES-128-CBC (padding off)
// encrypts it in place; EVP_EncodeBlock writes the text once. Key by PBKDF2.
BareEncrypted BareEncrypt(const std::string& message, const std::string& password);

// EVP_DecodeBlock over the whole text (no white space allowed), AES-128-CBC
// decryption in place, the padding byte read, the text copied out.
BareDecrypted BareDecrypt(const std::string& messageBase64, const std::string& password);

// The password cut or zero-filled to 16 bytes.
BareKey BareSimpleKey(std::span<const std::uint8_t> password);

// SHA-1 of password || salt[0..8), then 999 times SHA-1 of the digest, on one
// digest context.
BareKey BareSha1Chain(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt);

// PKCS5_PBKDF2_HMAC with SHA-1, 2048 iterations, the 16-byte salt.
BareKey BarePbkdf2(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt);

}  // namespace vantrel::bench

// The least that libcrypto itself needs for each of the engine's jobs: the
// yardstick the engine's benchmarks are measured against. Each returns what
// the engine's call returns, so that both do the same work, and stops at the
// first failing OpenSSL call (an empty result).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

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

// The compute floors of the engine's message jobs: the cryptography and the
// Base64 alone, on buffers allocated and touched before the timing. Each
// Run does the job once more on the same warm buffers and says whether
// every OpenSSL call succeeded.
class EncryptFloor {
public:
    // AES-128-CBC over IV || padded message in place, then its Base64.
    explicit EncryptFloor(std::size_t messageLength);
    bool Run();

private:
    std::vector<std::uint8_t> sealed_;
    std::string text_;
};

class DecryptFloor {
public:
    // The Base64 decoded into a warm buffer, then AES-128-CBC decryption in place.
    explicit DecryptFloor(const std::string& messageBase64);
    bool Run();

private:
    const std::string& text_;
    std::vector<std::uint8_t> sealed_;
};

// The password cut or zero-filled to 16 bytes.
BareKey BareSimpleKey(std::span<const std::uint8_t> password);

// SHA-1 of password || salt[0..8), then 999 times SHA-1 of the digest, on one
// digest context.
BareKey BareSha1Chain(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt);

// PKCS5_PBKDF2_HMAC with SHA-1, 2048 iterations, the 16-byte salt.
BareKey BarePbkdf2(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt);

}  // namespace vantrel::bench

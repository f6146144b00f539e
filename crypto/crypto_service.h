// The cryptographic service: the eight operations the engine builds on. The
// two Base64 operations are in crypto/base64.h.
//
// Buffers go in by address with explicit lengths; counts and statuses come
// back as crypto/status.h says.
#pragma once

#include <cstddef>
#include <cstdint>

#include "crypto/status.h"

// The library's cipher context, known here only by name.
struct evp_cipher_ctx_st;

namespace vantrel::crypto {

constexpr std::size_t kAesBlockLength = 16;
constexpr std::size_t kAesKeyLength = 16;
constexpr std::size_t kSha1DigestLength = 20;

// AES-128 in CBC mode over whole 16-byte blocks, no padding added or removed.
// output may be the same buffer as input (not a partial overlap); iv is left
// unchanged. mode must be "CBC".
std::int64_t Aes128Cbc(std::uint8_t* output, const std::uint8_t* input, std::size_t length,
                       const std::uint8_t* key, bool encrypt, const char* mode,
                       const std::uint8_t* iv);

// AES-128-CBC over a message that comes a piece at a time, each piece whole
// 16-byte blocks: the chaining goes on from one piece to the next, so the
// pieces give together exactly what one Aes128Cbc call over all of them
// gives. After a failed call every later one fails too.
class Aes128CbcStream {
public:
    Aes128CbcStream() = default;
    ~Aes128CbcStream();
    Aes128CbcStream(const Aes128CbcStream&) = delete;
    Aes128CbcStream& operator=(const Aes128CbcStream&) = delete;

    // 0, or kFailed when the library cannot start the cipher.
    std::int64_t Start(const std::uint8_t* key, const std::uint8_t* iv, bool encrypt);
    // output may be the same buffer as input (not a partial overlap).
    std::int64_t Update(std::uint8_t* output, const std::uint8_t* input, std::size_t length);
    // Checks that the cipher ended on a block boundary with nothing held back.
    std::int64_t Finish();

private:
    evp_cipher_ctx_st* context_ = nullptr;
    bool failed_ = false;
};

// PBKDF2 with HMAC-SHA-1. options must be 0 (the defaults).
std::int64_t DerivePbkdf2(std::uint8_t* output, std::size_t outputLength,
                          const std::uint8_t* password, std::size_t passwordLength,
                          const std::uint8_t* salt, std::size_t saltLength,
                          std::uint32_t iterations, std::uint32_t options);

// SHA-1 of data into digest (20 bytes); digest may be the same buffer as data.
// With rounds above 1 the digest is then hashed again where it stands,
// rounds - 1 times (the chain of PBKDF1), on one digest context that is
// wiped and freed before the call returns. rounds 0 fails.
std::int64_t Sha1Digest(std::uint8_t* digest, const std::uint8_t* data, std::size_t length,
                        std::uint32_t rounds = 1);

// Fills buffer from the system's cryptographic random source. On failure the
// buffer's contents must not be used.
std::int64_t RandomBytes(std::uint8_t* buffer, std::size_t length);

// Lower-case hexadecimal, two digits per byte, no terminator written. With
// output null and capacity 0: the number of characters needed.
std::int64_t HexEncode(char* output, std::size_t capacity, const std::uint8_t* bytes,
                       std::size_t count);

// Overwrites length bytes at address.
std::int64_t WipeMemory(void* address, std::size_t length);

}  // namespace vantrel::crypto

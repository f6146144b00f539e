// The cryptographic service: the eight operations the engine builds on. The
// two Base64 operations are in crypto/base64.h.
//
// Buffers go in by address with explicit lengths; counts and statuses come
// back as crypto/status.h says.
#pragma once

#include <cstddef>
#include <cstdint>

#include "crypto/status.h"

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

// PBKDF2 with HMAC-SHA-1. options must be 0 (the defaults).
std::int64_t DerivePbkdf2(std::uint8_t* output, std::size_t outputLength,
                          const std::uint8_t* password, std::size_t passwordLength,
                          const std::uint8_t* salt, std::size_t saltLength,
                          std::uint32_t iterations, std::uint32_t options);

// SHA-1 of data into digest (20 bytes); digest may be the same buffer as data.
// One digest context serves every call of a thread, so that a chain of a
// thousand calls costs no more than one context would. The context keeps the
// state of the last data hashed until the next call: a caller that hashed a
// secret hashes nothing once more (data null, length 0) to leave none of it.
std::int64_t Sha1Digest(std::uint8_t* digest, const std::uint8_t* data, std::size_t length);

// Fills buffer from the system's cryptographic random source. On failure the
// buffer's contents must not be used.
std::int64_t RandomBytes(std::uint8_t* buffer, std::size_t length);

// Lower-case hexadecimal, two digits per byte, no terminator written. With
// output null and capacity 0: the number of characters needed.
std::int64_t HexEncode(char* output, std::size_t capacity, const std::uint8_t* bytes,
                       std::size_t count);

// Overwrites length bytes at address in a way the optimiser may not drop.
// Nothing to wipe (length 0) is no fault; kFailed for a null address with a
// length.
std::int64_t WipeMemory(void* address, std::size_t length) noexcept;

}  // namespace vantrel::crypto

// Encryption and decryption of a text message under a password.
//
// The encrypted message is the Base64 text of
//     IV (16 random bytes, also the key derivation's salt)
//     AES-128-CBC ciphertext of the message bytes padded to whole blocks:
//     p = 16 - n % 16 bytes, each of value p (PKCS #7).
// Neither the password, nor the key, nor the derivation method is stored.
// Texts are UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/failure.h"
#include "engine/key_derivation.h"
#include "engine/wiping_storage.h"

namespace vantrel {

constexpr std::size_t kIvLength = 16;
constexpr std::size_t kCipherBlockLength = 16;
// The IV and at least one block, which may be all padding.
constexpr std::size_t kMinMessageLength = kIvLength + kCipherBlockLength;

// The key and the texts of the message live in wiping storage (SecretString);
// the IV and the encrypted message are no secrets.
//
// On failure only `failure` is set, and every other field is empty.
struct EncryptResult {
    std::string ivHex;
    SecretString keyHex;
    std::string messageBase64;
    std::optional<Failure> failure;
};

struct DecryptResult {
    SecretString keyHex, plaintext;
    // False when the last decrypted byte is above 16; the text then keeps all its bytes.
    bool padByteValid = false;
    // Set when the text is not an encrypted message (not Base64, too short,
    // not whole blocks, a key in hexadecimal), or when decryption itself
    // failed; keyHex and plaintext are then empty.
    std::optional<Failure> failure;
};

// Any message and password, empty ones included. Works on its own copies of
// the two texts, which it wipes before it returns. Fails (title "Encrypt")
// when the random source or the cryptographic library fails, so that no
// message is ever made with a predictable IV, and when memory runs out; no
// exception leaves it.
EncryptResult EncryptMessage(std::string_view message, std::string_view password,
                             KeyDerivationMethod method) noexcept;

// The method must be the one the message was encrypted with; a wrong password
// or method shows as a bad padding byte or as garbage. Fails (title
// "Decrypt") for text that is not an encrypted message, when the library
// fails and when memory runs out; no exception leaves it.
DecryptResult DecryptMessage(std::string_view encryptedMessage, std::string_view password,
                             KeyDerivationMethod method) noexcept;

}  // namespace vantrel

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
#include <string>

#include "engine/key_derivation.h"

namespace vantrel {

constexpr std::size_t kIvLength = 16;
constexpr std::size_t kCipherBlockLength = 16;
// The IV and at least one block, which may be all padding.
constexpr std::size_t kMinMessageLength = kIvLength + kCipherBlockLength;

struct EncryptResult {
    std::string ivHex, keyHex, messageBase64;
};

struct DecryptResult {
    std::string keyHex, plaintext;
    // False when the last decrypted byte is above 16; the text then keeps all its bytes.
    bool padByteValid = false;
    // False when the text is not an encrypted message (not Base64, too short,
    // not whole blocks); invalidReason then says why, in words for the user.
    bool messageValid = false;
    std::string invalidReason;
};

// Any message and password, empty ones included. If the random source fails
// the failure is reported (title "Encrypt") and every field is empty: no
// message is ever made with a predictable IV.
EncryptResult EncryptMessage(const std::string& message, const std::string& password,
                             KeyDerivationMethod method);

// The method must be the one the message was encrypted with; a wrong password
// or method shows as a bad padding byte or as garbage.
DecryptResult DecryptMessage(const std::string& encryptedMessage, const std::string& password,
                             KeyDerivationMethod method);

}  // namespace vantrel

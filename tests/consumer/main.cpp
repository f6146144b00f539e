/*
 * Encrypts a short text, decrypts the result with the same password and key derivation, and exits
 * with 0 only when neither call fails and text, key and pad byte check out.
 */
#include <cstdio>

#include "engine/message_cipher.h"

int main() {
    const vantrel::EncryptResult sealed =
        vantrel::EncryptMessage("hello from outside", "pw", vantrel::KeyDerivationMethod::PBKDF2);
    const vantrel::DecryptResult opened =
        vantrel::DecryptMessage(sealed.messageBase64, "pw", vantrel::KeyDerivationMethod::PBKDF2);
    const bool ok = !sealed.failure && !opened.failure && opened.padByteValid && opened.plaintext == "hello from outside" &&
                    opened.keyHex == sealed.keyHex;
    std::puts(ok ? "round trip ok" : "round trip FAILED");
    return ok ? 0 : 1;
}

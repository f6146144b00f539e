// DecryptMessage over arbitrary text, password and method. The input is
//   byte 0: the method (modulo 3); byte 1: the password length (modulo 64);
//   then the password; everything after it is the encrypted message text.
// Whatever comes in, the answer is either a message (with a 32-digit key and
// valid UTF-8 text) or a refusal titled "Decrypt" placed within the text,
// never both, and it is a message exactly when the text decodes to the IV and
// whole blocks and is not a key in hexadecimal.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/encoding.h"
#include "engine/message_cipher.h"
#include "engine/refusal_reason.h"
#include "fuzz/text_reference.h"

namespace {

void Fail(const char* why) {
    std::fprintf(stderr, "%s\n", why);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return -1;  // not worth keeping in the corpus
    const auto method = static_cast<vantrel::KeyDerivationMethod>(data[0] % 3);
    const std::size_t passwordLength = std::min<std::size_t>(data[1] % 64, size - 2);
    const std::string password(reinterpret_cast<const char*>(data) + 2, passwordLength);
    const std::string text(reinterpret_cast<const char*>(data) + 2 + passwordLength, size - 2 - passwordLength);

    const vantrel::DecryptResult opened = vantrel::DecryptMessage(text, password, method);
    const std::size_t decodedLength = vantrel::basTessarine::Base64ToBytes(text).size();
    const bool isMessage = decodedLength >= vantrel::kMinMessageLength && decodedLength % 16 == 0 &&
                           !vantrel::IsHexadecimalKey(text);
    if (opened.failure.has_value() == isMessage) Fail("the failure disagrees with the decoded length");
    if (!opened.failure) {
        if (opened.keyHex.size() != 32) Fail("a message without its key");
        if (!vantrel::fuzz::IsValidUtf8(opened.plaintext)) Fail("decrypted text that is not valid UTF-8");
    } else if (opened.failure->title != "Decrypt" ||
               opened.failure->kind != vantrel::FailureKind::NotAnEncryptedMessage || !opened.keyHex.empty() ||
               !opened.plaintext.empty() || opened.padByteValid) {
        Fail("a refusal without its title and kind, or with a key or text");
    } else if (opened.failure->refusal.line > text.size() + 1 || opened.failure->refusal.column > text.size() + 1) {
        Fail("a refusal placed outside the text");
    }
    return 0;
}

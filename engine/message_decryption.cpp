#include <new>

#include "crypto/crypto_service.h"
#include "engine/encoding.h"
#include "engine/message_cipher.h"
#include "engine/refusal_reason.h"
#include "engine/text_bytes.h"
#include "engine/wipe.h"

namespace vantrel {
namespace {

constexpr std::uint8_t kMaxPadByte = 16;

DecryptResult DecryptFailure(std::string text) {
    DecryptResult result;
    result.failure = Failure{"Decrypt", std::move(text), ErrorSeverity::Error};
    return result;
}

// Fills result, or leaves it empty and gives the failure's text.
std::optional<std::string> OpenMessage(const std::string& encryptedMessage, const std::string& password,
                        KeyDerivationMethod method, DecryptResult& result) {
    crypto::Base64Decoding decoding;
    ByteBuffer sealed = basTessarine::Base64ToBytes(encryptedMessage, decoding);
    const std::size_t m = sealed.size();
    if (m < kMinMessageLength || m % kCipherBlockLength != 0)
        return DescribeRefusedMessage(encryptedMessage, decoding, m);

    const ByteBuffer passwordBytes = TextToBytes(password);
    const std::span<const std::uint8_t> iv(sealed.data(), kIvLength);
    const ByteBuffer key = DeriveMessageKey(method, passwordBytes, iv);
    // The ciphertext's own storage takes the decrypted bytes; the IV before it stays.
    std::uint8_t* body = sealed.data() + kIvLength;
    const std::size_t bodyLength = m - kIvLength;
    if (key.size() != kMessageKeyLength ||
        crypto::Aes128Cbc(body, body, bodyLength, key.data(), false, "CBC", iv.data()) != 0)
        return "The cryptographic library failed; nothing was decrypted.";
    result.keyHex = basTessarine::BytesToHex(key);

    // Only a last byte above 16 counts as bad padding; 0 removes nothing, and
    // the other pad bytes are not compared. This rule is the format's own: a
    // message made by this program or by a standard PKCS #7 tool always ends
    // in a valid pad byte, and the leniency shows only with messages made
    // otherwise.
    const std::uint8_t padByte = body[bodyLength - 1];
    result.padByteValid = padByte <= kMaxPadByte;
    const std::size_t textLength = result.padByteValid ? bodyLength - padByte : bodyLength;
    result.plaintext = BytesToText({body, textLength});
    return std::nullopt;
}

}  // namespace

DecryptResult DecryptMessage(const std::string& encryptedMessage, const std::string& password,
                             KeyDerivationMethod method) noexcept {
    DecryptResult result;
    try {
        if (std::optional<std::string> failure = OpenMessage(encryptedMessage, password, method, result))
            return DecryptFailure(std::move(*failure));
    } catch (const std::bad_alloc&) {
        // The buffers have wiped themselves as they went; the key's digits
        // may already stand in the result.
        basWipe::WipeString(result.keyHex);
        basWipe::WipeString(result.plaintext);
        return DecryptFailure(kNotEnoughMemoryText);
    }
    return result;
}

}  // namespace vantrel

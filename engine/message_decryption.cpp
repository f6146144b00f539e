#include "crypto/crypto_service.h"
#include "engine/encoding.h"
#include "engine/error_report.h"
#include "engine/message_cipher.h"
#include "engine/text_bytes.h"

namespace vantrel {
namespace {

constexpr std::uint8_t kMaxPadByte = 16;

std::string DescribeInvalidMessage(const std::string& encryptedMessage, std::size_t decodedLength) {
    if (std::string fault = basTessarine::DescribeBase64Fault(encryptedMessage); !fault.empty())
        return fault;
    if (decodedLength < kMinMessageLength)
        return "it is too short: " + std::to_string(decodedLength) +
               " bytes; an encrypted message has at least 32 (16 of IV and one block of 16)";
    return "its length is not a multiple of 16: " + std::to_string(decodedLength) +
           " bytes; an encrypted message is the IV and whole blocks of 16";
}

}  // namespace

DecryptResult DecryptMessage(const std::string& encryptedMessage, const std::string& password,
                             KeyDerivationMethod method) {
    DecryptResult result;
    ByteBuffer sealed = basTessarine::Base64ToBytes(encryptedMessage);
    const std::size_t m = sealed.size();
    if (m < kMinMessageLength || m % kCipherBlockLength != 0) {
        result.invalidReason = DescribeInvalidMessage(encryptedMessage, m);
        return result;
    }

    const ByteBuffer passwordBytes = TextToBytes(password);
    const std::span<const std::uint8_t> iv(sealed.data(), kIvLength);
    const ByteBuffer key = DeriveMessageKey(method, passwordBytes, iv);
    // The ciphertext's own storage takes the decrypted bytes; the IV before it stays.
    std::uint8_t* body = sealed.data() + kIvLength;
    const std::size_t bodyLength = m - kIvLength;
    if (key.size() != kMessageKeyLength ||
        crypto::Aes128Cbc(body, body, bodyLength, key.data(), false, "CBC", iv.data()) != 0) {
        ReportError("Decrypt", "The cryptographic library failed; nothing was decrypted.", ErrorSeverity::Error);
        return result;
    }
    result.messageValid = true;
    result.keyHex = basTessarine::BytesToHex(key);

    // Only a last byte above 16 counts as bad padding; 0 removes nothing, and
    // the other pad bytes are not compared. Messages made by other tools rely
    // on exactly this.
    const std::uint8_t padByte = body[bodyLength - 1];
    result.padByteValid = padByte <= kMaxPadByte;
    const std::size_t textLength = result.padByteValid ? bodyLength - padByte : bodyLength;
    result.plaintext = BytesToText({body, textLength});
    return result;
}

}  // namespace vantrel

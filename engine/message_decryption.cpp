#include <new>
#include <optional>
#include <span>

#include "crypto/crypto_service.h"
#include "engine/encoding.h"
#include "engine/message_cipher.h"
#include "engine/refusal_reason.h"
#include "engine/text_bytes.h"

namespace vantrel {
namespace {

// The largest pad byte; a last byte above it is bad padding.
constexpr std::uint8_t kMaxPadByte = 16;

Failure DecryptFailure(FailureKind kind, Refusal refusal = {}) {
    return Failure{"Decrypt", kind, ErrorSeverity::Error, refusal};
}

// The steps of decryption, in order. Fills result, or leaves it empty and
// gives the failure.
std::optional<Failure> OpenMessage(std::string_view encryptedMessage, std::string_view password,
                                   KeyDerivationMethod method, DecryptResult& result) {
    // 1.
    const ByteBuffer W = TextToBytes(password);
    // 2. One pass finds a fault and where it stands; a text that decodes is
    // then decoded.
    crypto::Base64Decoding decoding;
    ByteBuffer M = basTessarine::Base64ToBytes(encryptedMessage, &decoding);
    const std::size_t m = M.size();
    // Not a message: the cipher is handed whole blocks only, after the IV;
    // and a key or an IV in hexadecimal is none, though it may decode.
    if (m < kMinMessageLength || m % kCipherBlockLength != 0 || IsHexadecimalKey(encryptedMessage))
        return DecryptFailure(FailureKind::NotAnEncryptedMessage,
                              DescribeRefusedMessage(encryptedMessage, decoding, m));
    // 3.
    const std::span<const std::uint8_t> iv(M.data(), kIvLength);
    const std::span<std::uint8_t> C(M.data() + kIvLength, m - kIvLength);
    // 4.
    DerivedKey derived = DeriveMessageKey(method, W, iv);
    if (derived.failure) return std::move(derived.failure);
    const ByteBuffer& K = derived.key;
    if (K.size() != kMessageKeyLength) return DecryptFailure(FailureKind::LibraryFailed);
    // 5.
    SecretString keyHex = basTessarine::BytesToHex(K);
    // 6. Decrypted in place: P is where C was.
    const std::span<std::uint8_t> P = C;
    if (crypto::Aes128Cbc(P.data(), C.data(), C.size(), K.data(), false, "CBC", iv.data()) != 0)
        return DecryptFailure(FailureKind::LibraryFailed);
    // 7.
    const std::uint8_t b = P.back();
    // 8. Only a last byte above 16 is bad padding; 0 removes nothing, and the
    // other pad bytes are not compared with it.
    result.padByteValid = b <= kMaxPadByte;
    const std::span<const std::uint8_t> text = result.padByteValid ? P.first(P.size() - b) : P;
    // 9.
    result.plaintext = BytesToText(text);
    result.keyHex = std::move(keyHex);
    return std::nullopt;
}

DecryptResult FailedDecryption(Failure failure) {
    DecryptResult result;
    result.failure = std::move(failure);
    return result;
}

}  // namespace

DecryptResult DecryptMessage(std::string_view encryptedMessage, std::string_view password,
                             KeyDerivationMethod method) noexcept {
    DecryptResult result;
    try {
        if (std::optional<Failure> failure = OpenMessage(encryptedMessage, password, method, result))
            return FailedDecryption(std::move(*failure));
    } catch (const std::bad_alloc&) {
        // Every buffer, the decrypted text and the result's key among them,
        // wipes itself as it goes.
        return FailedDecryption(DecryptFailure(FailureKind::NotEnoughMemory));
    }
    return result;
}

}  // namespace vantrel

#include <array>
#include <new>
#include <optional>

#include "crypto/crypto_service.h"
#include "engine/encoding.h"
#include "engine/message_cipher.h"
#include "engine/text_bytes.h"
#include "engine/wipe.h"

namespace vantrel {
namespace {

Failure EncryptFailure(FailureKind kind) { return Failure{"Encrypt", kind}; }

// The steps of encryption, in order. Fills result, or leaves it empty and
// gives the failure.
std::optional<Failure> SealMessage(std::string_view messageText, std::string_view passwordText,
                                   KeyDerivationMethod method, EncryptResult& result) {
    // The procedure's own copies of the texts; the caller's stay as they are.
    SecretString message(messageText), password(passwordText);
    // 1. The text bytes of the password and of the message.
    ByteBuffer W = TextToBytes(password);
    ByteBuffer P = TextToBytes(message);
    // 2. Padded to whole blocks: p bytes of value p, 1 to 16 of them.
    const std::size_t n = P.size();
    const std::size_t p = kCipherBlockLength - n % kCipherBlockLength;
    P.resize(n + p, static_cast<std::uint8_t>(p));
    // 3. A fresh random IV; none is ever made predictable.
    std::array<std::uint8_t, kIvLength> iv{};
    if (crypto::RandomBytes(iv.data(), iv.size()) != 0) return EncryptFailure(FailureKind::RandomSourceFailed);
    // 4.
    SecretString ivHex = basTessarine::BytesToHex(iv);
    // 5.
    DerivedKey derived = DeriveMessageKey(method, W, iv);
    if (derived.failure) return std::move(derived.failure);
    ByteBuffer& K = derived.key;
    if (K.size() != kMessageKeyLength) return EncryptFailure(FailureKind::LibraryFailed);
    // 6.
    SecretString keyHex = basTessarine::BytesToHex(K);
    // 7. Encrypted in place: C is where P was, and no plaintext is left in it.
    ByteBuffer& C = P;
    if (crypto::Aes128Cbc(C.data(), P.data(), P.size(), K.data(), true, "CBC", iv.data()) != 0)
        return EncryptFailure(FailureKind::LibraryFailed);
    // 8. The IV in front of C, in the room TextToBytes left: a fresh buffer
    // as long as the message costs a page fault every 4 KiB, moving C costs
    // one pass over memory already in use.
    C.insert(C.begin(), iv.begin(), iv.end());
    // 9.
    std::string messageBase64 = basTessarine::BytesToBase64(C);
    if (messageBase64.empty()) return EncryptFailure(FailureKind::LibraryFailed);
    // 10. The secrets wiped: the key, the text bytes, the copies of the texts.
    basWipe::WipeBytes(K);
    basWipe::WipeBytes(W);
    basWipe::WipeBytes(P);
    basWipe::WipeString(message);
    basWipe::WipeString(password);
    // 11. In the order the window shows them.
    result.ivHex = std::string(ivHex);
    result.keyHex = std::move(keyHex);
    result.messageBase64 = std::move(messageBase64);
    return std::nullopt;
}

EncryptResult FailedEncryption(Failure failure) {
    EncryptResult result;
    result.failure = std::move(failure);
    return result;
}

}  // namespace

EncryptResult EncryptMessage(std::string_view message, std::string_view password,
                             KeyDerivationMethod method) noexcept {
    EncryptResult result;
    try {
        if (std::optional<Failure> failure = SealMessage(message, password, method, result))
            return FailedEncryption(std::move(*failure));
    } catch (const std::bad_alloc&) {
        // Every buffer, and the result's key, wipes itself as it goes.
        return FailedEncryption(EncryptFailure(FailureKind::NotEnoughMemory));
    }
    return result;
}

}  // namespace vantrel

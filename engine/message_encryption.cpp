#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>

#include "crypto/base64.h"
#include "crypto/crypto_service.h"
#include "crypto/secure_memory.h"
#include "engine/encoding.h"
#include "engine/message_cipher.h"
#include "engine/text_bytes.h"

namespace vantrel {
namespace {

Failure EncryptFailure(const char* text) { return MakeFailure(failure_texts::kEncrypt, MakeText(text)); }

EncryptResult FailedEncryption(Failure failure) {
    EncryptResult result;
    result.failure = std::move(failure);
    return result;
}

// The message goes through a scratch buffer small enough to stay in the
// processor's cache, a piece of the encrypted message at a time: the bytes
// copied in, encrypted where they stand with the chaining block carried on
// from the piece before, and their Base64 appended to the text. No buffer of
// the message's size is made besides the text itself. A piece is whole
// groups of 3 bytes, so that the pieces' Base64 put together is that of the
// whole, and whole cipher blocks.
constexpr std::size_t kScratchLength = 48 * 2048;
static_assert(kScratchLength % 3 == 0 && kScratchLength % kCipherBlockLength == 0);

// Fills result, or leaves it empty and gives the failure.
std::optional<Failure> SealMessage(std::string_view message, std::string_view password,
                                   KeyDerivationMethod method, EncryptResult& result) {
    const ByteBuffer passwordBytes = TextToBytes(password);
    const std::size_t n = message.size();
    const std::size_t p = kCipherBlockLength - n % kCipherBlockLength;
    const std::size_t sealedLength = kIvLength + n + p;

    std::array<std::uint8_t, kIvLength> iv{};
    if (crypto::RandomBytes(iv.data(), kIvLength) != 0)
        return EncryptFailure(failure_texts::kRandomSourceFailed);
    const Failure libraryFailed = EncryptFailure(failure_texts::kLibraryFailedEncrypting);
    DerivedKey derived = DeriveMessageKey(method, passwordBytes, iv);
    if (derived.failure) return std::move(derived.failure);
    const ByteBuffer& key = derived.key;
    if (key.size() != kMessageKeyLength) return libraryFailed;

    std::string text = crypto::ReserveHugePageString((sealedLength + 2) / 3 * 4);
    // Wiped when it goes, like every ByteBuffer: it holds message bytes.
    ByteBuffer scratch(std::min(kScratchLength, sealedLength));
    std::array<std::uint8_t, kCipherBlockLength> chain = iv;
    for (std::size_t at = 0; at < sealedLength;) {
        // Bytes [at, at + piece) of IV || message || padding.
        const std::size_t piece = std::min(kScratchLength, sealedLength - at);
        std::size_t filled = 0;
        if (at == 0) {
            std::memcpy(scratch.data(), iv.data(), kIvLength);
            filled = kIvLength;
        }
        const std::size_t messageAt = at + filled - kIvLength;
        const std::size_t fromMessage = messageAt < n ? std::min(piece - filled, n - messageAt) : 0;
        std::memcpy(scratch.data() + filled, message.data() + messageAt, fromMessage);
        filled += fromMessage;
        std::memset(scratch.data() + filled, static_cast<int>(p), piece - filled);

        const std::size_t cipherFrom = at == 0 ? kIvLength : 0;
        if (crypto::Aes128Cbc(scratch.data() + cipherFrom, scratch.data() + cipherFrom, piece - cipherFrom, key.data(),
                              true, "CBC", chain.data()) != 0)
            return libraryFailed;
        std::copy_n(scratch.begin() + static_cast<std::ptrdiff_t>(piece - kCipherBlockLength), kCipherBlockLength,
                    chain.begin());
        const std::string encoded = basTessarine::BytesToBase64({scratch.data(), piece});
        if (encoded.size() != piece / 3 * 4 + (piece % 3 != 0 ? 4 : 0)) return libraryFailed;
        text += encoded;
        at += piece;
    }

    result.ivHex = std::string(std::string_view(basTessarine::BytesToHex(iv)));
    result.keyHex = basTessarine::BytesToHex(key);
    result.messageBase64 = std::move(text);
    return std::nullopt;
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
        return FailedEncryption(EncryptFailure(kNotEnoughMemoryText));
    }
    return result;
}

}  // namespace vantrel

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>

#include "crypto/base64.h"
#include "crypto/crypto_service.h"
#include "crypto/secure_memory.h"
#include "engine/encoding.h"
#include "engine/failure_texts.h"
#include "engine/message_cipher.h"
#include "engine/refusal_reason.h"
#include "engine/text_bytes.h"

namespace vantrel {
namespace {

constexpr std::uint8_t kMaxPadByte = 16;

Failure DecryptFailure(UserText text) { return MakeFailure(failure_texts::kDecrypt, std::move(text)); }

DecryptResult FailedDecryption(Failure failure) {
    DecryptResult result;
    result.failure = std::move(failure);
    return result;
}

// The Base64 is decoded a piece at a time, each piece cut where the
// characters before it make whole groups of four, so that it decodes on its
// own to what it gives within the whole text. Each piece's bytes are
// decrypted while they are still in the processor's cache, the chaining
// block carried from piece to piece, and the text is checked for UTF-8 as it
// grows.
constexpr std::size_t kPieceCharacters = 64 * 1024;
// The longest UTF-8 character, which may run on past the bytes decrypted.
constexpr std::size_t kLongestCharacter = 4;

constexpr bool IsSkippedSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// White space in text, counted in blocks of at most 255 into a byte, which
// the compiler turns into vector instructions.
std::size_t CountSpaces(std::string_view text) {
    std::size_t total = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t block = std::min<std::size_t>(text.size() - at, 255);
        unsigned char count = 0;
        for (std::size_t i = 0; i < block; ++i) count = static_cast<unsigned char>(count + IsSkippedSpace(text[at + i]));
        total += count;
        at += block;
    }
    return total;
}

// Reads the pieces of an encrypted message's text.
class PieceReader {
public:
    explicit PieceReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ == text_.size(); }

    // The next piece: about kPieceCharacters, then on to where the characters
    // other than white space since the piece's start make whole groups.
    // counted is how many there are.
    std::string_view Next(std::size_t& counted) {
        // Blank space between pieces is passed over at the decoder's speed.
        at_ += crypto::SkippedSpaceLength(text_.data() + at_, text_.size() - at_);
        const std::size_t start = at_;
        std::size_t end = std::min(text_.size(), start + kPieceCharacters);
        counted = end - start - CountSpaces(text_.substr(start, end - start));
        for (; end < text_.size() && counted % 4 != 0; ++end) counted += !IsSkippedSpace(text_[end]);
        at_ = end;
        return text_.substr(start, end - start);
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// Decrypts the decoded message as its bytes come, each piece where it stands,
// into the text: the IV first, then whole blocks, a block cut between two
// pieces carried across.
class BodyDecrypter {
public:
    BodyDecrypter(KeyDerivationMethod method, const ByteBuffer& password, SecretString& text)
        : method_(method), password_(password), text_(text) {}

    // Takes the next piece's bytes; gives a failure if the key could not be
    // derived or the cipher failed.
    std::optional<Failure> Take(std::span<std::uint8_t> bytes) {
        if (!keyReady_) {
            const std::size_t take = std::min(bytes.size(), kIvLength - ivFilled_);
            std::copy_n(bytes.begin(), take, iv_.begin() + ivFilled_);
            ivFilled_ += take;
            bytes = bytes.subspan(take);
            if (ivFilled_ < kIvLength) return std::nullopt;
            derived_ = DeriveMessageKey(method_, password_, iv_);
            if (derived_.failure) return std::move(derived_.failure);
            chain_ = iv_;
            keyReady_ = true;
        }
        if (carried_ > 0) {
            const std::size_t take = std::min(bytes.size(), kCipherBlockLength - carried_);
            std::copy_n(bytes.begin(), take, carry_.begin() + carried_);
            carried_ += take;
            bytes = bytes.subspan(take);
            if (carried_ < kCipherBlockLength) return std::nullopt;
            carried_ = 0;
            if (!Decrypt(carry_)) return LibraryFailed();
        }
        const std::size_t whole = bytes.size() / kCipherBlockLength * kCipherBlockLength;
        if (whole > 0 && !Decrypt(bytes.first(whole))) return LibraryFailed();
        carried_ = bytes.size() - whole;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(whole), carried_, carry_.begin());
        return std::nullopt;
    }

    // The bytes of the decoded message: the IV, the blocks and what is carried.
    std::size_t Decoded() const { return ivFilled_ + text_.size() + carried_; }
    const ByteBuffer& Key() const { return derived_.key; }

    // How many bytes of the text, from its start, were found valid UTF-8 as
    // it grew (as far as limit, or just past it).
    std::size_t CheckUtf8(std::size_t limit) {
        if (!stray_ && limit > checked_) {
            const std::size_t valid = ValidUtf8PrefixLength(AsBytes(), checked_, limit);
            stray_ = valid < limit;
            checked_ = valid;
        }
        return checked_;
    }

    // Whether the text's first textLength bytes are valid UTF-8. The check
    // as the text grew may have run on past textLength, into a character
    // that the padding's removal cuts: that character is looked at again.
    bool IsUtf8(std::size_t textLength) {
        if (CheckUtf8(textLength) < textLength) return false;
        const std::span<const std::uint8_t> bytes = AsBytes();
        std::size_t from = textLength;
        while (from > 0 && from < bytes.size() && (bytes[from] & 0xC0) == 0x80) --from;
        return ValidUtf8PrefixLength(bytes.first(textLength), from) == textLength;
    }

private:
    std::span<const std::uint8_t> AsBytes() const {
        return {reinterpret_cast<const std::uint8_t*>(text_.data()), text_.size()};
    }

    // Decrypts whole blocks where they stand, with the chaining block carried
    // on, appends them to the text and checks what surely ends among them.
    bool Decrypt(std::span<std::uint8_t> blocks) {
        const ByteBuffer& key = derived_.key;
        if (key.size() != kMessageKeyLength) return false;
        std::array<std::uint8_t, kCipherBlockLength> next;
        std::copy_n(blocks.end() - kCipherBlockLength, kCipherBlockLength, next.begin());
        if (crypto::Aes128Cbc(blocks.data(), blocks.data(), blocks.size(), key.data(), false, "CBC", chain_.data()) != 0)
            return false;
        chain_ = next;
        text_.append(reinterpret_cast<const char*>(blocks.data()), blocks.size());
        if (text_.size() > kLongestCharacter) CheckUtf8(text_.size() - kLongestCharacter);
        return true;
    }

    static Failure LibraryFailed() { return DecryptFailure(MakeText(failure_texts::kLibraryFailedDecrypting)); }

    const KeyDerivationMethod method_;
    const ByteBuffer& password_;
    SecretString& text_;
    DerivedKey derived_;
    bool keyReady_ = false;
    std::array<std::uint8_t, kIvLength> iv_{};
    std::size_t ivFilled_ = 0;
    std::array<std::uint8_t, kCipherBlockLength> chain_{};
    std::array<std::uint8_t, kCipherBlockLength> carry_{};
    std::size_t carried_ = 0;
    std::size_t checked_ = 0;  // text bytes found valid UTF-8
    bool stray_ = false;
};

// Fills result, or leaves it empty and gives the failure.
std::optional<Failure> OpenMessage(std::string_view encryptedMessage, std::string_view password,
                                   KeyDerivationMethod method, DecryptResult& result) {
    const ByteBuffer passwordBytes = TextToBytes(password);
    // Room for the most the rest of the text can decode to, reserved at its
    // first piece that is not blank: blank space in front costs no memory,
    // which the text's wiping would touch.
    SecretString text;
    BodyDecrypter decrypter(method, passwordBytes, text);
    // A text that is not an encrypted message is told why by the decoding
    // of the whole, which finds its first fault.
    const auto refuse = [&](std::size_t decodedLength) {
        crypto::Base64Decoding decoding;
        basTessarine::Base64ToBytes(encryptedMessage, decoding);
        return DecryptFailure(DescribeRefusedMessage(encryptedMessage, decoding, decodedLength));
    };

    PieceReader pieces(encryptedMessage);
    bool padded = false;  // a piece ended in padding, which ends the text's Base64
    while (!pieces.AtEnd()) {
        std::size_t counted = 0;
        const std::string_view piece = pieces.Next(counted);
        if (counted == 0) continue;
        if (text.capacity() < kPieceCharacters)
            text.reserve((encryptedMessage.size() - static_cast<std::size_t>(piece.data() - encryptedMessage.data())) / 4 * 3);
        ByteBuffer bytes = basTessarine::Base64ToBytes(piece);
        if (bytes.empty() || padded) return refuse(0);
        padded = bytes.size() != counted / 4 * 3;
        if (std::optional<Failure> failure = decrypter.Take(bytes)) return failure;
    }
    const std::size_t m = decrypter.Decoded();
    if (m < kMinMessageLength || m % kCipherBlockLength != 0) return refuse(m);
    result.keyHex = basTessarine::BytesToHex(decrypter.Key());

    // Only a last byte above 16 counts as bad padding; 0 removes nothing, and
    // the other pad bytes are not compared. This rule is the format's own: a
    // message made by this program or by a standard PKCS #7 tool always ends
    // in a valid pad byte, and the leniency shows only with messages made
    // otherwise.
    const auto padByte = static_cast<std::uint8_t>(text.back());
    result.padByteValid = padByte <= kMaxPadByte;
    const std::size_t textLength = result.padByteValid ? text.size() - padByte : text.size();
    if (!decrypter.IsUtf8(textLength)) {
        // Bytes that are not UTF-8: the text is converted.
        result.plaintext = BytesToText({reinterpret_cast<const std::uint8_t*>(text.data()), textLength});
        return std::nullopt;
    }
    // The padding stays in the storage past the text's end, wiped with it.
    text.resize(textLength);
    result.plaintext = std::move(text);
    return std::nullopt;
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
        return FailedDecryption(DecryptFailure(MakeText(kNotEnoughMemoryText)));
    }
    return result;
}

}  // namespace vantrel

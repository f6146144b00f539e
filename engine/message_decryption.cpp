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
// own to what it gives within the whole text. Each piece decodes straight
// into the text's storage, after the bytes before it, and its blocks are
// decrypted there while they are still in the processor's cache, the
// chaining block carried from piece to piece; the text is checked for UTF-8
// as it grows.
constexpr std::size_t kPieceCharacters = 64 * 1024;
// The longest UTF-8 character, which may run on past the bytes decrypted.
constexpr std::size_t kLongestCharacter = 4;

// For the cut, every character up to the space counts as white space: in a
// message the only ones are the white space the decoder skips, and a piece
// that holds any other is refused by the decoder whatever its count. One
// comparison a character, which the compiler turns into vector instructions.
constexpr bool IsSpaceOrBelow(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Those characters in text, counted in blocks of at most 255 into a byte.
std::size_t CountSpaces(std::string_view text) {
    std::size_t total = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t block = std::min<std::size_t>(text.size() - at, 255);
        unsigned char count = 0;
        for (std::size_t i = 0; i < block; ++i) count = static_cast<unsigned char>(count + IsSpaceOrBelow(text[at + i]));
        total += count;
        at += block;
    }
    return total;
}

// Reads the pieces of an encrypted message's text. A text as Encrypt writes
// it is one line, and its pieces are cut at a whole number of groups without
// a look at their characters; a text with white space inside is cut by
// counting them, from the first piece on that the uncounted cut got wrong.
class PieceReader {
public:
    explicit PieceReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ == text_.size(); }
    bool Counting() const { return counting_; }

    // The next piece, and room for the most it can decode to: kPieceCharacters,
    // or, when counting, about that many, then on to where the characters
    // other than white space since the piece's start make whole groups.
    std::string_view Next(std::size_t& room) {
        // Blank space between pieces is passed over at the decoder's speed.
        at_ += crypto::SkippedSpaceLength(text_.data() + at_, text_.size() - at_);
        const std::size_t start = at_;
        std::size_t end = std::min(text_.size(), start + kPieceCharacters);
        std::size_t counted = end - start;
        if (counting_) {
            counted -= CountSpaces(text_.substr(start, end - start));
            for (; end < text_.size() && counted % 4 != 0; ++end) counted += !IsSpaceOrBelow(text_[end]);
        }
        last_ = start;
        at_ = end;
        room = counted / 4 * 3;
        return text_.substr(start, end - start);
    }

    // The piece just read again, cut by counting, as every later one.
    void CountFromLast() {
        counting_ = true;
        at_ = last_;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t last_ = 0;  // where the last piece started
    bool counting_ = false;
};

// Whether a piece ends in the padding that ends a Base64 text.
bool EndsInPadding(std::string_view piece) {
    std::size_t end = piece.size();
    while (end > 0 && IsSpaceOrBelow(piece[end - 1])) --end;
    return end > 0 && piece[end - 1] == '=';
}

// Decrypts the decoded message where it lies in the text, as its bytes come:
// the IV is taken out first, then whole blocks are decrypted in place, and
// a block cut between two pieces waits at the text's end for the rest of it.
class BodyDecrypter {
public:
    BodyDecrypter(KeyDerivationMethod method, const ByteBuffer& password, SecretString& text)
        : method_(method), password_(password), text_(text) {}

    // Takes the bytes that a piece decoded to at the text's end, from `from`
    // on; gives a failure if the key could not be derived or the cipher failed.
    std::optional<Failure> Take(std::size_t from) {
        if (!keyReady_) {
            // Nothing came before but the IV's first bytes: from is 0.
            const std::size_t take = std::min(text_.size() - from, kIvLength - ivFilled_);
            std::copy_n(text_.begin() + static_cast<std::ptrdiff_t>(from), take, iv_.begin() + ivFilled_);
            ivFilled_ += take;
            text_.erase(from, take);
            if (ivFilled_ < kIvLength) return std::nullopt;
            derived_ = DeriveMessageKey(method_, password_, iv_);
            if (derived_.failure) return std::move(derived_.failure);
            chain_ = iv_;
            keyReady_ = true;
        }
        const std::size_t whole = (text_.size() - decrypted_) / kCipherBlockLength * kCipherBlockLength;
        if (whole > 0 && !Decrypt(whole)) return DecryptFailure(MakeText(failure_texts::kLibraryFailedDecrypting));
        return std::nullopt;
    }

    // The bytes of the decoded message: the IV and the rest.
    std::size_t Decoded() const { return ivFilled_ + text_.size(); }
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

    // Whether the text's first textLength bytes are valid UTF-8, once all
    // is decrypted. The check as the text grew may have run on past
    // textLength, into a character that the padding's removal cuts: that
    // character is looked at again.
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

    // Decrypts the next length bytes of whole blocks where they stand, with
    // the chaining block carried on, and checks what surely ends among the
    // bytes decrypted: a character that starts before the last four ends
    // before the bytes still encrypted.
    bool Decrypt(std::size_t length) {
        const ByteBuffer& key = derived_.key;
        if (key.size() != kMessageKeyLength) return false;
        std::uint8_t* const blocks = reinterpret_cast<std::uint8_t*>(text_.data()) + decrypted_;
        std::array<std::uint8_t, kCipherBlockLength> next;
        std::copy_n(blocks + length - kCipherBlockLength, kCipherBlockLength, next.begin());
        if (crypto::Aes128Cbc(blocks, blocks, length, key.data(), false, "CBC", chain_.data()) != 0) return false;
        chain_ = next;
        decrypted_ += length;
        if (decrypted_ > kLongestCharacter) CheckUtf8(decrypted_ - kLongestCharacter);
        return true;
    }

    const KeyDerivationMethod method_;
    const ByteBuffer& password_;
    SecretString& text_;
    DerivedKey derived_;
    bool keyReady_ = false;
    std::array<std::uint8_t, kIvLength> iv_{};
    std::size_t ivFilled_ = 0;
    std::array<std::uint8_t, kCipherBlockLength> chain_{};
    std::size_t decrypted_ = 0;  // text bytes decrypted; the rest, less than a block, still encrypted
    std::size_t checked_ = 0;    // text bytes found valid UTF-8
    bool stray_ = false;
};

// Fills result, or leaves it empty and gives the failure.
std::optional<Failure> OpenMessage(std::string_view encryptedMessage, std::string_view password,
                                   KeyDerivationMethod method, DecryptResult& result) {
    const ByteBuffer passwordBytes = TextToBytes(password);
    // The message after its IV, decrypted where it lies. Room for the most
    // the rest of the text can decode to is reserved at its first piece that
    // is not blank: blank space in front costs no memory, which the text's
    // wiping would touch.
    SecretString text;
    BodyDecrypter decrypter(method, passwordBytes, text);
    // A text that is not an encrypted message is told why by the decoding
    // of the whole, which finds its first fault.
    const auto refuse = [&](std::size_t decodedLength) {
        crypto::Base64Decoding decoding;
        basTessarine::Base64ToBytes(encryptedMessage, &decoding);
        return DecryptFailure(DescribeRefusedMessage(encryptedMessage, decoding, decodedLength));
    };

    PieceReader pieces(encryptedMessage);
    bool padded = false;  // a piece ended in padding, which ends the text's Base64
    while (!pieces.AtEnd()) {
        std::size_t room = 0;
        const std::string_view piece = pieces.Next(room);
        if (piece.empty()) continue;
        if (padded) return refuse(0);
        if (text.capacity() < kPieceCharacters)
            text.reserve((encryptedMessage.size() - static_cast<std::size_t>(piece.data() - encryptedMessage.data())) / 4 * 3);
        // The piece's bytes go after the text's, into room for as many as
        // its characters can make.
        const std::size_t at = text.size();
        text.resize(at + room);
        const std::size_t decoded =
            basTessarine::Base64ToBytes(piece, {reinterpret_cast<std::uint8_t*>(text.data()) + at, room});
        text.resize(at + decoded);
        if (decoded == 0 && !pieces.Counting()) {
            // White space inside the piece, or a fault: cut it again by count.
            pieces.CountFromLast();
            continue;
        }
        if (decoded == 0) return refuse(0);
        padded = EndsInPadding(piece);
        if (std::optional<Failure> failure = decrypter.Take(at)) return failure;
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

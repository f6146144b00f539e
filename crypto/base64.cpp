#include "crypto/base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "crypto/secure_memory.h"

namespace vantrel::crypto {
namespace {

// OpenSSL's calls take int lengths; larger texts go through in slices of
// whole groups, 3 bytes to 4 characters, so 12 divides a slice.
constexpr std::size_t kSliceLength = std::size_t{3} << 28;
static_assert(kSliceLength % 12 == 0);

// Base64 alphabet values; -1 for characters outside it.
constexpr std::array<std::int8_t, 256> MakeBase64Values() {
    std::array<std::int8_t, 256> values{};
    for (auto& value : values) value = -1;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}
constexpr auto kBase64Values = MakeBase64Values();

constexpr bool IsSkippedSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The alphabet by ranges rather than by kBase64Values: comparisons vectorise,
// a table lookup per character does not.
constexpr bool IsAlphabetCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return static_cast<unsigned char>((u | 0x20) - 'a') < 26 || static_cast<unsigned char>(u - '0') < 10 ||
           u == '+' || u == '/';
}

// How many characters from the start of text are in the alphabet. Most of
// a message is one such run, so it is scanned in blocks without an early
// exit, which the compiler turns into vector instructions.
std::size_t AlphabetRunLength(const char* text, std::size_t length) {
    constexpr std::size_t kBlock = 64;
    std::size_t i = 0;
    for (; i + kBlock <= length; i += kBlock) {
        unsigned char outside = 0;
        for (std::size_t j = 0; j < kBlock; ++j) outside |= !IsAlphabetCharacter(text[i + j]);
        if (outside != 0) break;
    }
    while (i < length && IsAlphabetCharacter(text[i])) ++i;
    return i;
}

std::int64_t EncodedBase64Length(std::size_t count) {
    return static_cast<std::int64_t>((count + 2) / 3 * 4);
}

// Decodes whole 4-character groups without padding straight into output.
bool DecodeGroups(std::uint8_t* output, const char* text, std::size_t length) {
    while (length > 0) {
        const std::size_t slice = std::min(length, kSliceLength);
        if (EVP_DecodeBlock(output, reinterpret_cast<const unsigned char*>(text),
                            static_cast<int>(slice)) != static_cast<int>(slice / 4 * 3))
            return false;
        output += slice / 4 * 3;
        text += slice;
        length -= slice;
    }
    return true;
}

}  // namespace

std::int64_t Base64Encode(char* output, std::size_t capacity, const std::uint8_t* bytes,
                          std::size_t count) {
    const std::int64_t needed = EncodedBase64Length(count);
    if (output == nullptr && capacity == 0) return needed;
    if (output == nullptr || (bytes == nullptr && count > 0) ||
        capacity < static_cast<std::size_t>(needed))
        return kFailed;

    // EVP_EncodeBlock writes a terminator after its text. Everything but the
    // final group is encoded in place, where that terminator lands on the
    // next group's first character; the final group goes through a buffer.
    if (count == 0) return 0;
    const std::size_t head = (count - 1) / 3 * 3;
    auto* text = reinterpret_cast<unsigned char*>(output);
    for (std::size_t done = 0; done < head;) {
        const std::size_t slice = std::min(head - done, kSliceLength);
        if (EVP_EncodeBlock(text + done / 3 * 4, bytes + done, static_cast<int>(slice)) !=
            static_cast<int>(slice / 3 * 4))
            return kFailed;
        done += slice;
    }
    std::array<unsigned char, 5> group{};
    if (EVP_EncodeBlock(group.data(), bytes + head, static_cast<int>(count - head)) != 4)
        return kFailed;
    std::memcpy(text + head / 3 * 4, group.data(), 4);
    return needed;
}

namespace {

// Text as encoders write it is decoded straight from the text, a piece at a
// time: EVP_DecodeBlock refuses every character outside the alphabet but
// '=', which it takes for zero bits, so each piece is first looked over for
// '=' while it is still in the cache for the decoder, and ends before it.
constexpr std::size_t kPiece = 48 * 1024;
static_assert(kPiece % 4 == 0);
// Anything else (white space, padding, a fault) goes through a gathering
// buffer that holds alphabet characters only, decoded a chunk at a time.
constexpr std::size_t kChunk = 4096;
static_assert(kChunk % 4 == 0);

// One pass over a text: checks it and, unless it only measures, decodes it.
class Decoder {
public:
    Decoder(std::uint8_t* output, std::size_t capacity, const char* text, std::size_t textLength)
        : output_(output), capacity_(capacity), measuring_(output == nullptr && capacity == 0), text_(text),
          textLength_(textLength) {}
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() { CleanseMemory(chunk_.data(), chunkUsed_); }

    Base64Decoding Run() {
        if (text_ == nullptr && textLength_ > 0) return Fail(Base64Fault::BadCharacter, 0);
        if (!measuring_ && output_ == nullptr) return Fail(Base64Fault::OutputTooSmall, 0);
        for (std::size_t i = 0; i < textLength_;) {
            if (const std::size_t piece = DecodePiece(i); piece > 0) {
                i += piece;
                continue;
            }
            const char c = text_[i];
            if (IsAlphabetCharacter(c)) {
                if (padding_ > 0) return Fail(Base64Fault::DataAfterPadding, firstPad_);
                const std::size_t run = AlphabetRunLength(text_ + i, textLength_ - i);
                if (!Gather(text_ + i, run)) return Fail(Base64Fault::OutputTooSmall, i);
                data_ += run;
                i += run;
                lastValue_ = kBase64Values[static_cast<unsigned char>(text_[i - 1])];
                continue;
            }
            if (c == '=') {
                if (padding_ == 0) {
                    firstPad_ = i;
                    if (data_ % 4 < 2) return Fail(Base64Fault::MisplacedPadding, i);
                }
                ++padding_;
                if ((data_ + padding_) % 4 == 1) return Fail(Base64Fault::MisplacedPadding, i);
            } else if (!IsSkippedSpace(c)) {
                return Fail(Base64Fault::BadCharacter, i);
            }
            ++i;
        }
        return Finish();
    }

private:
    // Decodes the piece at i straight from the text, when nothing waits in
    // the chunk and the piece is whole groups of the alphabet alone; gives
    // the characters it took, or 0 to leave the piece to the careful way.
    std::size_t DecodePiece(std::size_t i) {
        if (measuring_ || filled_ != 0 || padding_ != 0) return 0;
        std::size_t piece = std::min(textLength_ - i, kPiece);
        // The groups before the padding, which ends the text, still go this way.
        if (const void* pad = std::memchr(text_ + i, '=', piece); pad != nullptr)
            piece = static_cast<std::size_t>(static_cast<const char*>(pad) - (text_ + i));
        piece = piece / 4 * 4;
        const std::size_t bytes = piece / 4 * 3;
        if (piece == 0 || capacity_ - written_ < bytes) return 0;
        reach_ = std::max(reach_, written_ + bytes);
        if (!DecodeGroups(output_ + written_, text_ + i, piece)) return 0;
        written_ += bytes;
        data_ += piece;
        lastValue_ = kBase64Values[static_cast<unsigned char>(text_[i + piece - 1])];
        return piece;
    }

    bool Gather(const char* from, std::size_t length) {
        if (measuring_) return true;
        while (length > 0) {
            const std::size_t take = std::min(length, kChunk - filled_);
            std::memcpy(chunk_.data() + filled_, from, take);
            filled_ += take;
            chunkUsed_ = std::max(chunkUsed_, filled_);
            from += take;
            length -= take;
            if (filled_ == kChunk && !FlushChunk()) return false;
        }
        return true;
    }

    // Decodes the chunk's whole groups and keeps the rest, fewer than four.
    bool FlushChunk() {
        const std::size_t whole = filled_ / 4 * 4;
        const std::size_t bytes = whole / 4 * 3;
        if (capacity_ - written_ < bytes) return false;
        reach_ = std::max(reach_, written_ + bytes);
        if (!DecodeGroups(output_ + written_, chunk_.data(), whole)) return false;
        written_ += bytes;
        std::memmove(chunk_.data(), chunk_.data() + whole, filled_ - whole);
        filled_ -= whole;
        return true;
    }

    Base64Decoding Finish() {
        if ((data_ + padding_) % 4 != 0) return Fail(Base64Fault::IncompleteGroup, textLength_);
        // A final group of two characters carries one byte, of three carries
        // two; the bits left over must be zero or two texts would decode alike.
        const std::size_t rest = data_ % 4;
        if ((rest == 2 && (lastValue_ & 0x0F) != 0) || (rest == 3 && (lastValue_ & 0x03) != 0)) {
            std::size_t at = firstPad_;
            while (at > 0 && kBase64Values[static_cast<unsigned char>(text_[at - 1])] < 0) --at;
            return Fail(Base64Fault::StrayBits, at - 1);
        }
        const std::size_t decoded = data_ / 4 * 3 + (rest == 0 ? 0 : rest - 1);
        if (measuring_) return {Base64Fault::None, 0, decoded};
        if (!FlushChunk()) return Fail(Base64Fault::OutputTooSmall, textLength_);
        if (rest > 0) {
            // The final group, padded where it stands: EVP_DecodeBlock writes
            // zero bytes for the padding, so it is decoded aside.
            std::array<unsigned char, 4> group{'=', '=', '=', '='};
            std::array<unsigned char, 3> bytes{};
            std::memcpy(group.data(), chunk_.data(), rest);
            const bool done = capacity_ - written_ >= rest - 1 && EVP_DecodeBlock(bytes.data(), group.data(), 4) == 3;
            if (done) std::memcpy(output_ + written_, bytes.data(), rest - 1);
            CleanseMemory(bytes.data(), bytes.size());
            CleanseMemory(group.data(), group.size());
            if (!done) return Fail(Base64Fault::OutputTooSmall, textLength_);
            written_ += rest - 1;
        }
        return {Base64Fault::None, 0, written_};
    }

    // No half-decoded text is left behind, not even from a piece that the
    // careful way then took over.
    Base64Decoding Fail(Base64Fault fault, std::size_t offset) {
        if (reach_ > 0) CleanseMemory(output_, reach_);
        return {fault, offset, 0};
    }

    std::uint8_t* const output_;
    const std::size_t capacity_;
    const bool measuring_;
    const char* const text_;
    const std::size_t textLength_;
    std::size_t written_ = 0;
    std::size_t reach_ = 0;    // how far output has been written to, faults included
    std::size_t data_ = 0;     // alphabet characters seen
    std::size_t padding_ = 0;  // '=' seen
    std::size_t firstPad_ = 0;
    int lastValue_ = 0;
    std::array<char, kChunk> chunk_;  // only its first filled_ characters are read
    std::size_t filled_ = 0;
    std::size_t chunkUsed_ = 0;
};

}  // namespace

Base64Decoding DecodeBase64(std::uint8_t* output, std::size_t capacity, const char* text,
                            std::size_t textLength) noexcept {
    return Decoder(output, capacity, text, textLength).Run();
}

std::int64_t Base64Decode(std::uint8_t* output, std::size_t capacity, const char* text,
                          std::size_t textLength) {
    const Base64Decoding decoding = DecodeBase64(capacity == 0 ? nullptr : output, capacity, text, textLength);
    return decoding.fault == Base64Fault::None ? static_cast<std::int64_t>(decoding.length) : kFailed;
}

}  // namespace vantrel::crypto

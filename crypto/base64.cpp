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

// How many characters from the start of text pass the test. A message is
// mostly long runs of the alphabet, or of white space before and after it,
// so the text is scanned in blocks without an early exit, which the compiler
// turns into vector instructions.
template <bool (*kTest)(char)>
std::size_t RunLength(const char* text, std::size_t length) {
    constexpr std::size_t kBlock = 64;
    std::size_t i = 0;
    for (; i + kBlock <= length; i += kBlock) {
        unsigned char outside = 0;
        for (std::size_t j = 0; j < kBlock; ++j) outside |= !kTest(text[i + j]);
        if (outside != 0) break;
    }
    while (i < length && kTest(text[i])) ++i;
    return i;
}

// How many characters from the start of text are white space. A long run
// of it is nearly always one character or one line break repeated: once 64
// characters are white space, every next stretch that repeats the 64 before
// it is too, and memcmp, the C library's fastest scan, finds that at the
// speed of memory.
std::size_t SpaceRunLength(const char* text, std::size_t length) {
    constexpr std::size_t kPeriod = 64, kStretch = 4096;
    std::size_t i = RunLength<IsSkippedSpace>(text, std::min(length, kPeriod));
    if (i < kPeriod) return i;
    while (i + kStretch <= length && std::memcmp(text + i - kPeriod, text + i, kStretch) == 0) i += kStretch;
    return i + RunLength<IsSkippedSpace>(text + i, length - i);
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

// A run of alphabet characters is decoded straight from the text, a piece of
// at most this many characters at a time, while the piece is still in the
// cache from being looked over.
constexpr std::size_t kPiece = 48 * 1024;
static_assert(kPiece % 4 == 0);
// Shorter runs, as the lines of a wrapped text, are gathered into a chunk of
// alphabet characters alone and decoded a chunk at a time.
constexpr std::size_t kChunk = 4096;
static_assert(kChunk % 4 == 0);

// One pass over a text, in time linear in it: white space is skipped a run
// at a time, and the alphabet decoded where it stands or, between breaks,
// gathered first. Checks the text and, unless it only measures, decodes it.
class Decoder {
public:
    Decoder(std::uint8_t* output, std::size_t capacity, const char* text, std::size_t textLength)
        : output_(output), capacity_(capacity), measuring_(output == nullptr && capacity == 0), text_(text),
          textLength_(textLength) {}
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() { WipeMemory(chunk_.data(), chunkUsed_); }

    Base64Decoding Run() {
        if (text_ == nullptr && textLength_ > 0) return Fail(Base64Fault::BadCharacter, 0);
        if (!measuring_ && output_ == nullptr) return Fail(Base64Fault::OutputTooSmall, 0);
        for (std::size_t i = 0; i < textLength_;) {
            const char c = text_[i];
            if (IsAlphabetCharacter(c)) {
                if (padding_ > 0) return Fail(Base64Fault::DataAfterPadding, firstPad_);
                std::size_t run = straight_ ? DecodeStraight(i) : 0;
                if (run == 0) {
                    run = RunLength<IsAlphabetCharacter>(text_ + i, std::min(textLength_ - i, kPiece));
                    if (!TakeRun(text_ + i, run)) return Fail(Base64Fault::OutputTooSmall, i);
                    straight_ = run == kPiece;
                }
                i += run;
                lastSymbolAt_ = i - 1;
            } else if (IsSkippedSpace(c)) {
                // Mostly a line break; a longer run is skipped in blocks.
                if (++i < textLength_ && IsSkippedSpace(text_[i]))
                    i += SpaceRunLength(text_ + i, textLength_ - i);
            } else if (c == '=') {
                if (padding_ == 0) {
                    firstPad_ = i;
                    if (symbols_ % 4 < 2) return Fail(Base64Fault::MisplacedPadding, i);
                }
                ++padding_;
                if ((symbols_ + padding_) % 4 == 1) return Fail(Base64Fault::MisplacedPadding, i);
                ++i;
            } else {
                return Fail(Base64Fault::BadCharacter, i);
            }
        }
        return Finish();
    }

private:
    // Most texts are one long run of the alphabet: a piece of it is handed
    // to the library unlooked-at, which refuses every character outside the
    // alphabet but '=' (taken for zero bits, so the piece ends before it).
    // Gives the characters decoded, or 0 when the piece holds anything else;
    // the run is then looked over and gathered, and later runs are tried
    // this way again only after one as long as a piece, so that a failed try
    // costs no more than the run before it.
    std::size_t DecodeStraight(std::size_t i) {
        if (measuring_ || filled_ != 0) return 0;
        std::size_t piece = std::min(textLength_ - i, kPiece);
        if (const void* pad = std::memchr(text_ + i, '=', piece); pad != nullptr)
            piece = static_cast<std::size_t>(static_cast<const char*>(pad) - (text_ + i));
        piece = piece / 4 * 4;
        if (piece == 0 || !DecodeWholeGroups(text_ + i, piece)) {
            straight_ = false;
            return 0;
        }
        symbols_ += piece;
        return piece;
    }

    // Gathers a run of alphabet characters into the chunk, whose whole
    // groups are decoded each time it fills: lines of a wrapped text go to
    // the library a chunk at a time rather than a line at a time.
    bool TakeRun(const char* run, std::size_t length) {
        symbols_ += length;
        if (measuring_) return true;
        while (length > 0) {
            const std::size_t take = std::min(length, kChunk - filled_);
            std::memcpy(chunk_.data() + filled_, run, take);
            filled_ += take;
            chunkUsed_ = std::max(chunkUsed_, filled_);
            run += take;
            length -= take;
            if (filled_ == kChunk && !FlushChunk()) return false;
        }
        return true;
    }

    // Decodes the chunk's whole groups and keeps the rest, fewer than four.
    bool FlushChunk() {
        const std::size_t whole = filled_ / 4 * 4;
        if (whole > 0 && !DecodeWholeGroups(chunk_.data(), whole)) return false;
        std::memmove(chunk_.data(), chunk_.data() + whole, filled_ - whole);
        filled_ -= whole;
        return true;
    }

    bool DecodeWholeGroups(const char* groups, std::size_t length) {
        const std::size_t bytes = length / 4 * 3;
        if (capacity_ - written_ < bytes) return false;
        touched_ = std::max(touched_, written_ + bytes);
        if (!DecodeGroups(output_ + written_, groups, length)) return false;
        written_ += bytes;
        return true;
    }

    Base64Decoding Finish() {
        if ((symbols_ + padding_) % 4 != 0) return Fail(Base64Fault::IncompleteGroup, textLength_);
        // A final group of two characters carries one byte, of three carries
        // two; the bits left over must be zero or two texts would decode alike.
        const std::size_t rest = symbols_ % 4;
        const int lastValue = rest == 0 ? 0 : kBase64Values[static_cast<unsigned char>(text_[lastSymbolAt_])];
        if ((rest == 2 && (lastValue & 0x0F) != 0) || (rest == 3 && (lastValue & 0x03) != 0))
            return Fail(Base64Fault::StrayBits, lastSymbolAt_);
        const std::size_t decoded = symbols_ / 4 * 3 + (rest == 0 ? 0 : rest - 1);
        if (measuring_) return {Base64Fault::None, 0, decoded, symbols_};
        if (!FlushChunk()) return Fail(Base64Fault::OutputTooSmall, textLength_);
        if (rest > 0) {
            // The final group, padded: EVP_DecodeBlock writes zero bytes for
            // the padding, so it is decoded aside.
            std::array<unsigned char, 4> group{'=', '=', '=', '='};
            std::array<unsigned char, 3> bytes{};
            std::memcpy(group.data(), chunk_.data(), rest);
            const bool done = capacity_ - written_ >= rest - 1 && EVP_DecodeBlock(bytes.data(), group.data(), 4) == 3;
            if (done) std::memcpy(output_ + written_, bytes.data(), rest - 1);
            WipeMemory(bytes.data(), bytes.size());
            WipeMemory(group.data(), group.size());
            if (!done) return Fail(Base64Fault::OutputTooSmall, textLength_);
            written_ += rest - 1;
        }
        return {Base64Fault::None, 0, written_, symbols_};
    }

    // No half-decoded text is left behind.
    Base64Decoding Fail(Base64Fault fault, std::size_t offset) {
        if (touched_ > 0) WipeMemory(output_, touched_);
        return {fault, offset, 0, symbols_};
    }

    std::uint8_t* const output_;
    const std::size_t capacity_;
    const bool measuring_;
    const char* const text_;
    const std::size_t textLength_;
    std::size_t written_ = 0;
    std::size_t touched_ = 0;  // how far output has been written to, faults included
    std::size_t symbols_ = 0;  // alphabet characters seen
    std::size_t lastSymbolAt_ = 0;
    std::size_t padding_ = 0;  // '=' seen
    std::size_t firstPad_ = 0;
    std::array<char, kChunk> chunk_;  // only its first filled_ characters are read
    std::size_t filled_ = 0;
    std::size_t chunkUsed_ = 0;
    bool straight_ = true;  // whether the next run is first tried unlooked-at
};

}  // namespace

std::size_t SkippedSpaceLength(const char* text, std::size_t length) noexcept {
    return text == nullptr ? 0 : SpaceRunLength(text, length);
}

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

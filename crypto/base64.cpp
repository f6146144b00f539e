#include "crypto/base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "crypto/crypto_service.h"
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

// The last group may end in padding, for which EVP_DecodeBlock still writes
// zero bytes: decode it aside and keep only the real ones.
bool DecodeLastGroup(std::uint8_t* output, std::size_t outputLength, const char* group) {
    std::array<unsigned char, 3> bytes{};
    const bool decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(group), 4) == 3;
    if (decoded) std::memcpy(output, bytes.data(), outputLength);
    CleanseMemory(bytes.data(), bytes.size());
    return decoded;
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

Base64Check CheckBase64(const char* text, std::size_t textLength) noexcept {
    Base64Check check;
    if (text == nullptr && textLength > 0) return {Base64Fault::BadCharacter, 0, 0};
    std::size_t data = 0;     // alphabet characters seen
    std::size_t padding = 0;  // '=' seen
    std::size_t firstPad = 0;
    int lastValue = 0;
    for (std::size_t i = 0; i < textLength;) {
        const char c = text[i];
        if (IsAlphabetCharacter(c)) {
            if (padding > 0) return {Base64Fault::MisplacedPadding, firstPad, 0};
            const std::size_t run = AlphabetRunLength(text + i, textLength - i);
            data += run;
            i += run;
            lastValue = kBase64Values[static_cast<unsigned char>(text[i - 1])];
            continue;
        }
        if (c == '=') {
            if (padding == 0) {
                firstPad = i;
                if (data % 4 < 2) return {Base64Fault::MisplacedPadding, i, 0};
            }
            ++padding;
            if ((data + padding) % 4 == 1) return {Base64Fault::MisplacedPadding, i, 0};
        } else if (!IsSkippedSpace(c)) {
            return {Base64Fault::BadCharacter, i, 0};
        }
        ++i;
    }
    if ((data + padding) % 4 != 0) return {Base64Fault::IncompleteGroup, textLength, 0};
    // A final group of two characters carries one byte, of three carries two;
    // the bits left over must be zero or two texts would decode alike.
    const std::size_t rest = data % 4;
    if ((rest == 2 && (lastValue & 0x0F) != 0) || (rest == 3 && (lastValue & 0x03) != 0)) {
        std::size_t at = padding > 0 ? firstPad : textLength;
        while (at > 0 && kBase64Values[static_cast<unsigned char>(text[at - 1])] < 0) --at;
        return {Base64Fault::StrayBits, at - 1, 0};
    }
    check.decodedLength = static_cast<std::int64_t>(data / 4 * 3 + (rest == 0 ? 0 : rest - 1));
    return check;
}

namespace {

// Whether the groups decode one to three bytes each with no fault:
// EVP_DecodeBlock refuses every character outside the alphabet but '=',
// which it takes for zero bits. Each piece is looked over for '=' while it is
// still in the cache for the decoder.
bool DecodeWholeGroups(std::uint8_t* output, const char* text, std::size_t length) {
    constexpr std::size_t kPiece = 48 * 1024;
    static_assert(kPiece % 4 == 0);
    for (std::size_t done = 0; done < length; done += kPiece) {
        const std::size_t piece = std::min(length - done, kPiece);
        if (std::memchr(text + done, '=', piece) != nullptr || !DecodeGroups(output + done / 4 * 3, text + done, piece))
            return false;
    }
    return true;
}

// Decodes text as encoders write it, whole groups and no white space, in one
// pass: all groups but the last by DecodeWholeGroups, the last one vetted by
// CheckBase64. Gives the decoded length, or kFailed for any other text.
std::int64_t DecodeUnbrokenText(std::uint8_t* output, std::size_t capacity, const char* text,
                                std::size_t textLength) {
    if (textLength < 4 || textLength % 4 != 0) return kFailed;
    const std::size_t head = textLength - 4;
    const Base64Check last = CheckBase64(text + head, 4);
    // A last group with white space in it is either all space or a fault.
    if (last.fault != Base64Fault::None || last.decodedLength == 0) return kFailed;
    const std::size_t headBytes = head / 4 * 3;
    const std::size_t decoded = headBytes + static_cast<std::size_t>(last.decodedLength);
    if (capacity < decoded) return kFailed;
    if (DecodeWholeGroups(output, text, head) &&
        DecodeLastGroup(output + headBytes, decoded - headBytes, text + head))
        return static_cast<std::int64_t>(decoded);
    CleanseMemory(output, decoded);  // no half-decoded text is left behind
    return kFailed;
}

}  // namespace

std::int64_t Base64Decode(std::uint8_t* output, std::size_t capacity, const char* text,
                          std::size_t textLength) {
    if (output != nullptr && capacity > 0 && text != nullptr) {
        if (const std::int64_t decoded = DecodeUnbrokenText(output, capacity, text, textLength); decoded > 0)
            return decoded;
    }
    const Base64Check check = CheckBase64(text, textLength);
    if (check.fault != Base64Fault::None) return kFailed;
    if (capacity == 0 || check.decodedLength == 0) return check.decodedLength;
    if (output == nullptr || capacity < static_cast<std::size_t>(check.decodedLength))
        return kFailed;

    // Text as encoders write it went the one-pass way above; what is left has
    // white space in it, which is gathered out into whole groups here.
    constexpr std::size_t kChunk = 4096;
    std::array<char, kChunk> chunk{};
    std::size_t filled = 0;
    std::size_t written = 0;
    const std::size_t decoded = static_cast<std::size_t>(check.decodedLength);
    const std::size_t groups = (decoded + 2) / 3;
    std::size_t groupsDone = 0;
    bool ok = true;
    auto flush = [&](const char* from, std::size_t length) {
        // Every group but the very last decodes in place.
        std::size_t whole = length / 4;
        const bool holdsLast = groupsDone + whole == groups;
        if (holdsLast) --whole;
        ok = ok && DecodeGroups(output + written, from, whole * 4);
        written += whole * 3;
        groupsDone += whole;
        if (holdsLast && ok) {
            ok = DecodeLastGroup(output + written, decoded - written, from + whole * 4);
            written = decoded;
            ++groupsDone;
        }
    };
    for (std::size_t i = 0; i < textLength && ok; ++i) {
        if (IsSkippedSpace(text[i])) continue;
        chunk[filled++] = text[i];
        if (filled == kChunk) {
            flush(chunk.data(), filled);
            filled = 0;
        }
    }
    if (filled > 0 && ok) flush(chunk.data(), filled);
    CleanseMemory(chunk.data(), chunk.size());
    return ok && written == decoded ? check.decodedLength : kFailed;
}

}  // namespace vantrel::crypto

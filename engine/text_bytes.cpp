#include "engine/text_bytes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>


namespace vantrel {
namespace {

// Windows-1252 code points of the bytes 0x80 to 0x9F; from 0xA0 on it agrees
// with Latin-1.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t Windows1252CodePoint(std::uint8_t byte) {
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
}

// The index of the first byte from `from` on that is not part of valid
// UTF-8, or bytes.size(); a walk that reaches `limit` stops there (or just
// past it, at the end of a character).
std::size_t FindStrayByte(std::span<const std::uint8_t> bytes, std::size_t from,
                          std::size_t limit = SIZE_MAX) {
    const std::size_t end = std::min(bytes.size(), limit);
    std::size_t i = from;
    while (i < end) {
        // ASCII is by far the commonest text: skip it eight bytes at a time,
        // then straight to the first byte that is not ASCII.
        while (i + 8 <= end) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, sizeof word);
            const std::uint64_t high = word & 0x8080808080808080ULL;
            if (high != 0) {
                i += static_cast<std::size_t>(std::endian::native == std::endian::little ? std::countr_zero(high)
                                                                                       : std::countl_zero(high)) / 8;
                break;
            }
            i += 8;
        }
        if (i >= end) break;
        // Two-byte characters, Latin letters with marks and whole alphabets,
        // are the commonest beyond ASCII: checked here, without a call.
        if (bytes[i] >= 0xC2 && bytes[i] <= 0xDF && i + 1 < bytes.size() && (bytes[i + 1] & 0xC0) == 0x80) {
            i += 2;
            continue;
        }
        const std::size_t length = ValidUtf8SequenceLength(bytes.subspan(i));
        if (length == 0) return i;
        i += length;
    }
    return i;
}

// Walks the bytes once, calling copy(offset, length) for each run of valid
// UTF-8 and stray(byte) for each byte read as Windows-1252.
template <typename CopyRun, typename StrayByte>
void WalkBytes(std::span<const std::uint8_t> bytes, CopyRun copy, StrayByte stray) {
    for (std::size_t runStart = 0; runStart < bytes.size();) {
        const std::size_t i = FindStrayByte(bytes, runStart);
        if (i > runStart) copy(runStart, i - runStart);
        if (i == bytes.size()) break;
        stray(bytes[i]);
        runStart = i + 1;
    }
}

// Text with stray bytes: measured first so that it is allocated once.
SecretString ConvertStrayBytes(std::span<const std::uint8_t> bytes) {
    std::size_t length = 0;
    WalkBytes(
        bytes, [&](std::size_t, std::size_t run) { length += run; },
        [&](std::uint8_t byte) { length += Utf8Length(Windows1252CodePoint(byte)); });

    SecretString text(length, '\0');
    char* out = text.data();
    WalkBytes(
        bytes,
        [&](std::size_t offset, std::size_t run) {
            std::memcpy(out, bytes.data() + offset, run);
            out += run;
        },
        [&](std::uint8_t byte) { out = WriteUtf8(Windows1252CodePoint(byte), out); });
    return text;
}

}  // namespace

std::size_t ValidUtf8SequenceLength(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return 0;
    const std::size_t available = bytes.size();
    const std::uint8_t lead = bytes[0];
    if (lead < 0x80) return 1;
    std::size_t length;
    std::uint8_t low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (available < length || bytes[1] < low || bytes[1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((bytes[i] & 0xC0) != 0x80) return 0;
    return length;
}

std::size_t ValidUtf8PrefixLength(std::span<const std::uint8_t> bytes, std::size_t from, std::size_t limit) {
    return FindStrayByte(bytes, from, limit);
}

ByteBuffer TextToBytes(std::string_view text) { return ByteBuffer(text.begin(), text.end()); }

SecretString BytesToText(std::span<const std::uint8_t> bytes) {
    // Valid UTF-8, the common case, is checked and copied a piece at a time,
    // while the piece is still in the cache, into a string reserved whole.
    constexpr std::size_t kPiece = 64 * 1024;
    SecretString text;
    text.reserve(bytes.size());
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t valid = FindStrayByte(bytes, done, done + kPiece);
        if (valid == done) return ConvertStrayBytes(bytes);
        text.append(reinterpret_cast<const char*>(bytes.data() + done), valid - done);
        done = valid;
    }
    return text;
}

}  // namespace vantrel

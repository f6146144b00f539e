#include "engine/text_bytes.h"

#include <array>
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

std::size_t EncodedLength(char32_t codePoint) { return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : 3; }

char* AppendUtf8(char* out, char32_t codePoint) {
    if (codePoint < 0x80) {
        *out++ = static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        *out++ = static_cast<char>(0xC0 | (codePoint >> 6));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (codePoint >> 12));
        *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return out;
}

// Walks the bytes once, calling copy(offset, length) for each run of valid
// UTF-8 and stray(byte) for each byte read as Windows-1252.
template <typename CopyRun, typename StrayByte>
void WalkBytes(std::span<const std::uint8_t> bytes, CopyRun copy, StrayByte stray) {
    const std::size_t size = bytes.size();
    std::size_t runStart = 0;
    std::size_t i = 0;
    while (i < size) {
        // ASCII is by far the commonest text: skip it eight bytes at a time.
        while (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, sizeof word);
            if ((word & 0x8080808080808080ULL) != 0) break;
            i += 8;
        }
        if (i >= size) break;
        const std::size_t length = ValidUtf8SequenceLength(bytes.subspan(i));
        if (length > 0) {
            i += length;
            continue;
        }
        if (i > runStart) copy(runStart, i - runStart);
        stray(bytes[i]);
        runStart = ++i;
    }
    if (size > runStart) copy(runStart, size - runStart);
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

ByteBuffer TextToBytes(std::string_view text) { return ByteBuffer(text.begin(), text.end()); }

std::string BytesToText(std::span<const std::uint8_t> bytes) {
    // Measure first so the text is allocated once: a grown string would leave
    // copies of the message behind in freed memory.
    std::size_t length = 0;
    WalkBytes(
        bytes, [&](std::size_t, std::size_t run) { length += run; },
        [&](std::uint8_t byte) { length += EncodedLength(Windows1252CodePoint(byte)); });

    // Every stray byte takes two or three bytes in UTF-8, so an unchanged
    // length means the bytes were valid UTF-8 throughout.
    if (length == bytes.size()) return std::string(bytes.begin(), bytes.end());

    std::string text(length, '\0');
    char* out = text.data();
    WalkBytes(
        bytes,
        [&](std::size_t offset, std::size_t run) {
            std::memcpy(out, bytes.data() + offset, run);
            out += run;
        },
        [&](std::uint8_t byte) { out = AppendUtf8(out, Windows1252CodePoint(byte)); });
    return text;
}

}  // namespace vantrel

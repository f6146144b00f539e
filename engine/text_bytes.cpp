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

constexpr char32_t Windows1252CodePoint(std::uint8_t byte) {
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
}

// The index of the first byte that is not part of valid UTF-8, or
// bytes.size().
std::size_t FindStrayByte(std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        // ASCII is by far the commonest text: skip it eight bytes at a time,
        // then straight to the first byte that is not ASCII.
        while (i + 8 <= bytes.size()) {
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
        if (i == bytes.size()) break;
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = ValidUtf8SequenceLength(bytes.subspan(i));
        if (length == 0) return i;
        i += length;
    }
    return i;
}

// A byte read as Windows-1252, as UTF-8: its bytes and their count.
struct Utf8Of {
    std::array<char, 4> bytes;
    std::uint8_t length;
};

constexpr std::array<Utf8Of, 256> MakeWindows1252Utf8() {
    std::array<Utf8Of, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t codePoint = Windows1252CodePoint(static_cast<std::uint8_t>(byte));
        Utf8Of& entry = table[static_cast<std::size_t>(byte)];
        entry.length = static_cast<std::uint8_t>(WriteUtf8(codePoint, entry.bytes.data()) - entry.bytes.data());
    }
    return table;
}
constexpr auto kWindows1252Utf8 = MakeWindows1252Utf8();

// Whether a byte and the top two bits of the next could start a UTF-8
// character of two bytes or more: one look-up, so that random bytes cost one
// branch that is nearly always taken the same way.
constexpr std::array<bool, 1024> MakeMayStartCharacter() {
    std::array<bool, 1024> table{};
    for (int byte = 0xC2; byte <= 0xF4; ++byte) table[static_cast<std::size_t>(byte << 2 | 2)] = true;
    return table;
}
constexpr auto kMayStartCharacter = MakeMayStartCharacter();

// Text with stray bytes, in one pass into room for the most it can take. A
// byte goes through the table unless it and the byte after could start a
// UTF-8 character, which is rare in bytes that are not UTF-8: so random
// bytes, a message read under the wrong method, cost little more than a copy.
SecretString ConvertStrayBytes(std::span<const std::uint8_t> bytes) {
    // A byte from 0x80 on becomes two bytes of UTF-8, three from 0x80 to 0x9F;
    // a valid character stays as long as it is. Three bytes more at the end:
    // each character is written as four.
    const auto count = [&](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::size_t>(
            std::count_if(bytes.begin(), bytes.end(), [=](std::uint8_t byte) { return byte >= from && byte <= to; }));
    };
    SecretString text(bytes.size() + count(0x80, 0xFF) + count(0x80, 0x9F) + 3, '\0');
    char* const start = text.data();
    char* out = start;
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        const std::uint8_t byte = bytes[i];
        const std::uint8_t next = i + 1 < n ? bytes[i + 1] : 0;
        if (kMayStartCharacter[byte << 2 | next >> 6]) {
            if (const std::size_t length = ValidUtf8SequenceLength(bytes.subspan(i)); length > 0) {
                std::memcpy(out, bytes.data() + i, length);
                out += length;
                i += length;
                continue;
            }
        }
        const Utf8Of& utf8 = kWindows1252Utf8[byte];
        std::memcpy(out, utf8.bytes.data(), 4);
        out += utf8.length;
        ++i;
    }
    text.resize(static_cast<std::size_t>(out - start));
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

ByteBuffer TextToBytes(std::string_view text) {
    // Room for two blocks more, so that neither padding the bytes to whole
    // blocks nor putting the IV in front of them once encrypted reallocates:
    // a message's bytes become the message buffer in the storage they got here.
    ByteBuffer bytes;
    bytes.reserve(text.size() + 32);
    bytes.assign(text.begin(), text.end());
    return bytes;
}

SecretString BytesToText(std::span<const std::uint8_t> bytes) {
    if (FindStrayByte(bytes) < bytes.size()) return ConvertStrayBytes(bytes);
    return SecretString(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace vantrel

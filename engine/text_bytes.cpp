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

std::uint64_t LoadWord(const std::uint8_t* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The high bit of each byte of a word that is set in mask, in memory order.
std::size_t FirstMarkedByte(std::uint64_t mask) {
    return static_cast<std::size_t>(std::endian::native == std::endian::little ? std::countr_zero(mask)
                                                                            : std::countl_zero(mask)) / 8;
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The index of the first byte that is not part of valid UTF-8, or
// bytes.size().
std::size_t FindStrayByte(std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        // ASCII is by far the commonest text: skip it eight bytes at a time,
        // then straight to the first byte that is not ASCII.
        while (i + 8 <= bytes.size()) {
            const std::uint64_t high = LoadWord(bytes.data() + i) & kHighBits;
            if (high != 0) {
                i += FirstMarkedByte(high);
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

// How many bytes of a word have their high bit set in mask: the bits moved
// to the foot of each byte and summed into the top byte by one product
// (std::popcount is a library call on the baseline x86-64).
std::size_t CountMarkedBytes(std::uint64_t mask) {
    return static_cast<std::size_t>((mask >> 7) * 0x0101010101010101ULL >> 56);
}

// The length of the UTF-8 of bytes, each stray byte read as Windows-1252, at
// most: a byte from 0x80 on becomes two bytes, three from 0x80 to 0x9F, and a
// valid character stays as long as it is. Two counts a word.
std::size_t MostUtf8Length(std::span<const std::uint8_t> bytes) {
    const std::size_t n = bytes.size();
    std::size_t length = n, i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t word = LoadWord(bytes.data() + i);
        // Shifted left, each byte's bits 6 and 5 land on its own bit 7.
        length += CountMarkedBytes(word & kHighBits) + CountMarkedBytes(word & ~(word << 1) & ~(word << 2) & kHighBits);
    }
    for (; i < n; ++i) length += (bytes[i] >= 0x80) + (bytes[i] >= 0x80 && bytes[i] < 0xA0);
    return length;
}

// Text with stray bytes, in one pass into room for the most it can take. The
// bytes that cannot start a UTF-8 character of two bytes or more (all but a
// byte from 0xC0 on followed by one from 0x80 to 0xBF) are found a word at a
// time and go straight through the table; the others, rare in bytes that are
// not UTF-8, are looked at one by one: random bytes, a message read under
// the wrong method, come to one of those in about sixteen.
SecretString ConvertStrayBytes(std::span<const std::uint8_t> bytes) {
    // Three bytes more at the end: each character is written as four.
    SecretString text(MostUtf8Length(bytes) + 3, '\0');
    char* const start = text.data();
    char* out = start;
    const auto throughTable = [&out](std::uint8_t byte) {
        const Utf8Of& utf8 = kWindows1252Utf8[byte];
        std::memcpy(out, utf8.bytes.data(), 4);
        out += utf8.length;
    };
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        // A word of bytes and the word one byte on: where a byte has bits 7
        // and 6 set and the byte after it bit 7 alone, a character may start.
        while (i + 9 <= n) {
            const std::uint64_t word = LoadWord(bytes.data() + i), next = LoadWord(bytes.data() + i + 1);
            const std::uint64_t mayStart = word & (word << 1) & next & ~(next << 1) & kHighBits;
            if (mayStart == 0) {
                for (std::size_t k = 0; k < 8; ++k) throughTable(bytes[i + k]);
                i += 8;
                continue;
            }
            const std::size_t run = FirstMarkedByte(mayStart);
            for (std::size_t k = 0; k < run; ++k) throughTable(bytes[i + k]);
            i += run;
            break;
        }
        if (i == n) break;
        const std::uint8_t byte = bytes[i];
        const std::uint8_t nextByte = i + 1 < n ? bytes[i + 1] : 0;
        if (kMayStartCharacter[byte << 2 | nextByte >> 6]) {
            if (const std::size_t length = ValidUtf8SequenceLength(bytes.subspan(i)); length > 0) {
                std::memcpy(out, bytes.data() + i, length);
                out += length;
                i += length;
                continue;
            }
        }
        throughTable(byte);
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

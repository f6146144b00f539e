// An independent reading of bytes as text, for the fuzz targets to compare
// against: glibc's iconv decides what is valid UTF-8 and what Windows-1252
// makes of a stray byte, instead of the program's own decoder.
#pragma once

#include <iconv.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace vantrel::fuzz {

inline iconv_t OpenConverter(const char* to, const char* from) {
    const iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) std::abort();
    return converter;
}

// Converts one character from the front of input (at most one code point
// out); gives how many input bytes it took, or 0 if none starts there.
inline std::size_t ConvertOne(iconv_t converter, const char* input, std::size_t available, char32_t& codePoint) {
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input);
    std::size_t inLeft = available;
    char* out = reinterpret_cast<char*>(&codePoint);
    std::size_t outLeft = sizeof codePoint;
    iconv(converter, &in, &inLeft, &out, &outLeft);
    return outLeft == 0 ? available - inLeft : 0;
}

inline std::string ToUtf8(std::u32string_view codePoints) {
    static const iconv_t converter = OpenConverter("UTF-8", "UTF-32LE");
    std::string text(codePoints.size() * 4, '\0');
    char* in = reinterpret_cast<char*>(const_cast<char32_t*>(codePoints.data()));
    std::size_t inLeft = codePoints.size() * sizeof(char32_t);
    char* out = text.data();
    std::size_t outLeft = text.size();
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) std::abort();
    text.resize(text.size() - outLeft);
    return text;
}

// Valid UTF-8 taken as it is; every byte that starts no valid sequence read
// as Windows-1252, its unassigned bytes as the C1 controls of the same value.
inline std::string ReferenceBytesToText(std::span<const std::uint8_t> bytes) {
    static const iconv_t fromUtf8 = OpenConverter("UTF-32LE", "UTF-8");
    static const iconv_t fromWindows1252 = OpenConverter("UTF-32LE", "WINDOWS-1252");
    const char* data = reinterpret_cast<const char*>(bytes.data());
    std::u32string codePoints;
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        if (const std::size_t taken = ConvertOne(fromUtf8, data + i, bytes.size() - i, c)) {
            i += taken;
        } else {
            if (ConvertOne(fromWindows1252, data + i, 1, c) == 0) c = bytes[i];
            ++i;
        }
        codePoints += c;
    }
    return ToUtf8(codePoints);
}

inline bool IsValidUtf8(std::string_view text) {
    static const iconv_t fromUtf8 = OpenConverter("UTF-32LE", "UTF-8");
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t taken = ConvertOne(fromUtf8, text.data() + i, text.size() - i, c);
        if (taken == 0) return false;
        i += taken;
    }
    return true;
}

}  // namespace vantrel::fuzz

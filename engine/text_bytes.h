// Text bytes: how the program's texts become bytes and back.
//
// The program's 8-bit character set is UTF-8, so a text's bytes are its UTF-8
// bytes. On the way back, valid UTF-8 is taken as it is and every byte that is
// not part of a valid sequence is read as one Windows-1252 character (its five
// unassigned bytes as the C1 control characters of the same value): a message
// written on a Western Windows system reads right, and every byte shows.
//
// The way back is not one-to-one. A stray byte reads exactly like the UTF-8
// of the character it stands for: E9 alone and the pair C3 A9 both read "é",
// 80 and E2 82 AC both "€", 81 and C2 81 both U+0081. Two byte sequences read
// alike when they agree once each stray byte is replaced by that UTF-8, and
// the text's own bytes (TextToBytes) are then that UTF-8, not the stray bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/wiping_storage.h"

namespace vantrel {

ByteBuffer TextToBytes(std::string_view text);

// Always valid UTF-8; NUL bytes stay NUL characters. In wiping storage, as
// every text of the message is.
SecretString BytesToText(std::span<const std::uint8_t> bytes);

// Length of the valid UTF-8 sequence at the front of bytes, or 0 when none
// starts there (stray continuation byte, overlong form, surrogate, beyond
// U+10FFFF, cut short, or no bytes at all).
std::size_t ValidUtf8SequenceLength(std::span<const std::uint8_t> bytes);

// The program's one UTF-8 writer, for a Unicode scalar value (a code point
// that is no surrogate): its length in bytes, and the bytes written at out,
// giving back the end of them. Inline, for the conversion loops that call it
// per character.
constexpr std::size_t Utf8Length(char32_t codePoint) noexcept {
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

constexpr char* WriteUtf8(char32_t codePoint, char* out) noexcept {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (codePoint < 0x80) {
        *out++ = byte(codePoint);
    } else if (codePoint < 0x800) {
        *out++ = byte(0xC0 | codePoint >> 6);
        *out++ = byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        *out++ = byte(0xE0 | codePoint >> 12);
        *out++ = byte(0x80 | (codePoint >> 6 & 0x3F));
        *out++ = byte(0x80 | (codePoint & 0x3F));
    } else {
        *out++ = byte(0xF0 | codePoint >> 18);
        *out++ = byte(0x80 | (codePoint >> 12 & 0x3F));
        *out++ = byte(0x80 | (codePoint >> 6 & 0x3F));
        *out++ = byte(0x80 | (codePoint & 0x3F));
    }
    return out;
}

}  // namespace vantrel

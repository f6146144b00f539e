// Text bytes: how the program's texts become bytes and back.
//
// The program's 8-bit character set is UTF-8, so a text's bytes are its UTF-8
// bytes. On the way back, valid UTF-8 is taken as it is and every byte that is
// not part of a valid sequence is read as Windows-1252 (its five unassigned
// bytes as the C1 control characters of the same value): a message written on
// a Western Windows system reads right, and no byte is ever dropped.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "crypto/secure_memory.h"

namespace vantrel {

ByteBuffer TextToBytes(std::string_view text);

// Always valid UTF-8; NUL bytes stay NUL characters.
std::string BytesToText(std::span<const std::uint8_t> bytes);

// Length of the valid UTF-8 sequence at the front of bytes, or 0 when none
// starts there (stray continuation byte, overlong form, surrogate, beyond
// U+10FFFF, cut short, or no bytes at all).
std::size_t ValidUtf8SequenceLength(std::span<const std::uint8_t> bytes);

}  // namespace vantrel

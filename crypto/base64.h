// Base64 of RFC 4648: the service's encoder and decoder. Counts and statuses
// as in crypto/status.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "crypto/status.h"

namespace vantrel::crypto {

// The white space a Base64 text may hold anywhere, as a wrapped message has
// it: space, tab, CR and LF. The one definition of it in the program.
constexpr bool IsBase64Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Base64 of RFC 4648 (standard alphabet, '=' padding, one line, no terminator
// written). With output null and capacity 0: the number of characters needed.
std::int64_t Base64Encode(char* output, std::size_t capacity, const std::uint8_t* bytes,
                          std::size_t count);

// Why a text is not Base64, as far as the decoder is concerned.
enum class Base64Fault {
    None,
    BadCharacter,      // a character outside the alphabet and the white space
    MisplacedPadding,  // '=' where no group can end, or more of it than a group takes
    DataAfterPadding,  // characters of the alphabet after the padding that ended a group
    IncompleteGroup,   // the characters do not make whole 4-character groups
    StrayBits,         // the last character before '=' carries bits no byte uses
    OutputTooSmall,    // the caller's output cannot hold the decoded bytes
};

struct Base64Decoding {
    Base64Fault fault = Base64Fault::None;
    std::size_t offset = 0;   // byte offset of the offending character; the text's length when it ends too soon
    std::size_t length = 0;   // the bytes decoded, or measured; 0 on a fault
    std::size_t symbols = 0;  // characters of the alphabet read, up to the fault if there is one
};

// Checks and decodes Base64 text of textLength characters in one pass, and
// stops at the first fault with where it stands. White space is skipped
// anywhere; padding and the pad bits are checked strictly. With output null
// and capacity 0 it only measures. On a fault nothing decoded is left in
// output.
Base64Decoding DecodeBase64(std::uint8_t* output, std::size_t capacity, const char* text,
                            std::size_t textLength) noexcept;

// The service's form of DecodeBase64: with capacity 0 (output then points at
// one scratch byte, left alone) the number of bytes the text decodes to;
// otherwise the number written; kFailed on any fault.
std::int64_t Base64Decode(std::uint8_t* output, std::size_t capacity, const char* text,
                          std::size_t textLength);

}  // namespace vantrel::crypto

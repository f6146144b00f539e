// Base64 of RFC 4648: the service's encoder and decoder, and the check that
// says why the decoder refuses a text. Counts and statuses as in
// crypto/crypto_service.h.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel::crypto {

// Base64 of RFC 4648 (standard alphabet, '=' padding, one line, no terminator
// written). With output null and capacity 0: the number of characters needed.
std::int64_t Base64Encode(char* output, std::size_t capacity, const std::uint8_t* bytes,
                          std::size_t count);

// Decodes Base64 text of textLength characters. Spaces, tabs, CR and LF are
// skipped anywhere; any other fault (see CheckBase64) decodes nothing. With
// capacity 0: the number of bytes the text decodes to.
std::int64_t Base64Decode(std::uint8_t* output, std::size_t capacity, const char* text,
                          std::size_t textLength);

// Why a text is not Base64, as far as the decoder above is concerned.
enum class Base64Fault {
    None,
    BadCharacter,      // a character outside the alphabet and the skipped white space
    MisplacedPadding,  // '=' where a group cannot end, or data after the padding
    IncompleteGroup,   // the characters do not make whole 4-character groups
    StrayBits,         // the last character before '=' carries bits no byte uses
};

struct Base64Check {
    Base64Fault fault = Base64Fault::None;
    std::size_t offset = 0;          // byte offset of the offending character
    std::int64_t decodedLength = 0;  // valid only when fault is None
};

Base64Check CheckBase64(const char* text, std::size_t textLength) noexcept;

}  // namespace vantrel::crypto

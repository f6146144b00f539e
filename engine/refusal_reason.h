// Why a text is not an encrypted message, found from what the decoder told
// of it.
#pragma once

#include <cstddef>
#include <string_view>

#include "crypto/base64.h"
#include "engine/failure.h"

namespace vantrel {

// text is what the user gave; decoding is what the decoder told of it, and
// decodedLength the bytes it decoded to. White space alone is nothing to
// decrypt, whatever its length; a key or an IV in hexadecimal and words
// typed with spaces between them are told as what they are; Base64 that
// stops where a message would go on (inside a group, or between groups
// without padding) is a message cut short, from 22 characters on, as long
// as a whole IV.
Refusal DescribeRefusedMessage(std::string_view text, const crypto::Base64Decoding& decoding,
                               std::size_t decodedLength);

// Whether the text, white space aside, is 32 or 64 hexadecimal digits: a
// key or an IV as the window shows them, which no message is, even where
// they would decode.
bool IsHexadecimalKey(std::string_view text);

}  // namespace vantrel

// Why a text is not an encrypted message, in words for the user: first what
// is wrong, in plain words, then the detail that an expert looks for.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "crypto/base64.h"
#include "engine/failure.h"

namespace vantrel {

// text is what the user gave; decoding is what the decoder told of it, and
// decodedLength the bytes it decoded to (when it is Base64, but neither 32
// bytes or more nor whole blocks of 16). The words follow from what the
// decoder found: white space alone is an empty box, whatever its length, and
// Base64 that stops where a message would go on (inside a group, or between
// groups without padding) a message cut short, from 22 characters on, as
// long as a whole IV. Always valid UTF-8: a
// character that shows nothing of its own (a control, format, space,
// separator, private-use or noncharacter, or combining mark, by Unicode
// category) is named by its code point and category, never quoted.
UserText DescribeRefusedMessage(std::string_view text, const crypto::Base64Decoding& decoding,
                                std::size_t decodedLength);

}  // namespace vantrel

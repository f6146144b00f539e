#include "engine/refusal_reason.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "engine/message_cipher.h"
#include "engine/text_bytes.h"

namespace vantrel {
namespace {

// The shortest encrypted message, the IV and one block, is this long in Base64.
constexpr std::size_t kShortestMessageCharacters = (kMinMessageLength + 2) / 3 * 4;
// Texts up to this length are counted character by character to tell a few
// words typed by hand from a message that lost its end.
constexpr std::size_t kCountedTextLength = 4 * kShortestMessageCharacters;

std::string Count(std::size_t n, const char* noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

struct NamedCharacter {
    char32_t codePoint;
    const char* name;
};

// Characters that show nothing, or only a space, or that turn the text
// around them: quoted, they would hide in the message or rearrange it.
constexpr NamedCharacter kNamedCharacters[] = {
    {0x00A0, "no-break space"},           {0x00AD, "soft hyphen"},
    {0x061C, "Arabic letter mark"},       {0x200B, "zero width space"},
    {0x200C, "zero width non-joiner"},    {0x200D, "zero width joiner"},
    {0x200E, "left-to-right mark"},       {0x200F, "right-to-left mark"},
    {0x2028, "line separator"},           {0x2029, "paragraph separator"},
    {0x202A, "left-to-right embedding"},  {0x202B, "right-to-left embedding"},
    {0x202C, "pop directional formatting"}, {0x202D, "left-to-right override"},
    {0x202E, "right-to-left override"},   {0x202F, "narrow no-break space"},
    {0x2060, "word joiner"},              {0x2066, "left-to-right isolate"},
    {0x2067, "right-to-left isolate"},    {0x2068, "first strong isolate"},
    {0x2069, "pop directional isolate"},  {0x3000, "ideographic space"},
    {0xFEFF, "zero width no-break space, or byte order mark"},
};

// Ranges of such characters beyond the named ones: spaces, format and
// direction controls, fillers, combining marks, variation selectors, tags.
constexpr char32_t kUnquotedRanges[][2] = {
    {0x0300, 0x036F},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},   {0x2000, 0x200F},
    {0x2028, 0x202F},   {0x205F, 0x206F},   {0x20D0, 0x20FF},   {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F},   {0xFFA0, 0xFFA0},   {0xFFF9, 0xFFFB},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE007F}, {0xE0100, 0xE01EF},
};

const NamedCharacter* FindNamed(char32_t codePoint) {
    const auto named = std::find_if(std::begin(kNamedCharacters), std::end(kNamedCharacters),
                                    [&](const NamedCharacter& c) { return c.codePoint == codePoint; });
    return named != std::end(kNamedCharacters) ? named : nullptr;
}

bool IsQuotable(char32_t codePoint) {
    if (codePoint <= 0x20 || (codePoint >= 0x7F && codePoint <= 0xA0) || FindNamed(codePoint) != nullptr)
        return false;
    return std::none_of(std::begin(kUnquotedRanges), std::end(kUnquotedRanges),
                        [&](const char32_t(&range)[2]) { return codePoint >= range[0] && codePoint <= range[1]; });
}

// The character that starts at offset: quoted when it shows as itself, with
// its code point when it is not plain ASCII, by code point alone (and its
// name where it has a common one) when it shows nothing; a byte that starts
// no valid UTF-8 sequence is named as a byte.
std::string DescribeCharacter(std::string_view text, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    char buffer[96];
    if (lead > 0x20 && lead < 0x7F) {
        std::snprintf(buffer, sizeof buffer, "the character '%c'", lead);
        return buffer;
    }
    // Only a whole, valid sequence is quoted: the message itself must stay valid UTF-8.
    const std::size_t length = ValidUtf8SequenceLength(
        {reinterpret_cast<const std::uint8_t*>(text.data()) + offset, text.size() - offset});
    if (length == 0) {
        std::snprintf(buffer, sizeof buffer, "the byte 0x%02X", lead);
        return buffer;
    }
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[offset + i]) & 0x3F);
    const auto code = static_cast<unsigned>(codePoint);
    if (IsQuotable(codePoint)) {
        std::snprintf(buffer, sizeof buffer, "the character '%.*s' (U+%04X)", static_cast<int>(length),
                      text.data() + offset, code);
        return buffer;
    }
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) {
        std::snprintf(buffer, sizeof buffer, "the control character U+%04X", code);
        return buffer;
    }
    if (const NamedCharacter* named = FindNamed(codePoint))
        std::snprintf(buffer, sizeof buffer, "the invisible character U+%04X (%s)", code, named->name);
    else
        std::snprintf(buffer, sizeof buffer, "the invisible character U+%04X", code);
    return buffer;
}

// Characters before offset, so that the first is at position 1.
std::size_t CharactersBefore(std::string_view text, std::size_t offset) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset),
                                                  [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string At(std::string_view text, std::size_t offset) {
    return "at position " + std::to_string(CharactersBefore(text, offset) + 1);
}

// Characters other than white space, the ones a Base64 text is made of.
std::size_t CountedCharacters(std::string_view text) {
    const std::size_t all = CharactersBefore(text, text.size());
    return all - static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
               return c == ' ' || c == '\t' || c == '\r' || c == '\n';
           }));
}

// What the decoder found, as an expert would put it.
std::string DescribeDetail(std::string_view text, const crypto::Base64Decoding& decoding, std::size_t decodedLength) {
    switch (decoding.fault) {
        case crypto::Base64Fault::None:
        case crypto::Base64Fault::OutputTooSmall:
            return "It decodes to " + Count(decodedLength, "byte") +
                   (decodedLength < kMinMessageLength
                        ? "; an encrypted message has at least 32 (16 of IV and one block of 16)."
                        : ", which is not a multiple of 16; an encrypted message is the IV and whole blocks of 16.");
        case crypto::Base64Fault::BadCharacter:
            return "It is not Base64: " + DescribeCharacter(text, decoding.offset) + " " + At(text, decoding.offset) +
                   " is not in the Base64 alphabet.";
        case crypto::Base64Fault::MisplacedPadding:
            return "It is not Base64: the padding '=' " + At(text, decoding.offset) +
                   " stands where no group of four characters can end.";
        case crypto::Base64Fault::DataAfterPadding:
            return "It is not Base64: more text follows the padding '=' " + At(text, decoding.offset) +
                   ", which ends a Base64 text.";
        case crypto::Base64Fault::IncompleteGroup:
            return "It is not Base64: Base64 comes in groups of four characters, and the last group here is not whole.";
        case crypto::Base64Fault::StrayBits:
            return "It is not Base64: " + DescribeCharacter(text, decoding.offset) + " " + At(text, decoding.offset) +
                   " before the padding carries bits that no byte uses.";
    }
    return {};
}

}  // namespace

std::string DescribeRefusedMessage(std::string_view text, const crypto::Base64Decoding& decoding,
                                   std::size_t decodedLength) {
    const std::string detail = DescribeDetail(text, decoding, decodedLength);
    const std::size_t characters = text.size() <= kCountedTextLength ? CountedCharacters(text) : text.size();
    if (characters == 0)
        return "There is nothing to decrypt: the box for the encrypted message is empty. Press Encrypt first, or "
               "paste an encrypted message in.";
    if (characters < kShortestMessageCharacters)
        return "This is not an encrypted message: it is far too short. An encrypted message is the Base64 text "
               "that Encrypt writes, at least 44 characters long. " + detail;

    std::string plain;
    switch (decoding.fault) {
        case crypto::Base64Fault::DataAfterPadding:
            plain = "This looks like two encrypted messages pasted together, or one pasted twice: a message ends "
                    "with its '=' " + At(text, decoding.offset) + ", and more text follows. Decrypt one at a time.";
            break;
        case crypto::Base64Fault::BadCharacter:
            plain = "This text holds " + DescribeCharacter(text, decoding.offset) + " " +
                    At(text, decoding.offset) +
                    ", which an encrypted message never has: it has only letters, digits, '+' and '/', and '=' "
                    "at its end. Delete that character, or copy the message again.";
            break;
        case crypto::Base64Fault::None:
        case crypto::Base64Fault::OutputTooSmall:
            if (decodedLength >= kMinMessageLength) {
                plain = "This encrypted message is not whole: part of it is missing, or something was added to "
                        "it. Copy the whole message again, from its first character to its last.";
                break;
            }
            [[fallthrough]];
        case crypto::Base64Fault::IncompleteGroup:
            plain = "This encrypted message seems cut short: its end is missing. Copy the whole message again, "
                    "from its first character to its last.";
            break;
        case crypto::Base64Fault::MisplacedPadding:
        case crypto::Base64Fault::StrayBits:
            plain = "This encrypted message has been changed: it is not as Encrypt writes it. Copy the whole "
                    "message again.";
            break;
    }
    return plain + " " + detail;
}

}  // namespace vantrel

#include "engine/refusal_reason.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

#include "engine/failure_texts.h"
#include "engine/message_cipher.h"
#include "engine/text_bytes.h"

namespace vantrel {
namespace {

// The shortest encrypted message, the IV and one block, is this long in Base64.
constexpr std::size_t kShortestMessageCharacters = (kMinMessageLength + 2) / 3 * 4;
// Texts up to this length are counted character by character to tell a few
// words typed by hand from a message that lost its end.
constexpr std::size_t kCountedTextLength = 4 * kShortestMessageCharacters;

UserText CountBytes(std::size_t n) {
    return MakeText(n == 1 ? basFailureTexts::kOneByte : basFailureTexts::kBytes, {MakeLiteral(std::to_string(n))});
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

std::string Hex(unsigned value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

// The character that starts at offset: quoted when it shows as itself, with
// its code point when it is not plain ASCII, by code point alone (and its
// name where it has a common one) when it shows nothing; a byte that starts
// no valid UTF-8 sequence is named as a byte.
UserText DescribeCharacter(std::string_view text, std::size_t offset) {
    using namespace basFailureTexts;
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead > 0x20 && lead < 0x7F) return MakeText(kCharacter, {MakeLiteral(std::string(1, static_cast<char>(lead)))});
    // Only a whole, valid sequence is quoted: the message itself must stay valid UTF-8.
    const std::size_t length = ValidUtf8SequenceLength(
        {reinterpret_cast<const std::uint8_t*>(text.data()) + offset, text.size() - offset});
    if (length == 0) return MakeText(kByte, {MakeLiteral(Hex(lead, 2))});
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[offset + i]) & 0x3F);
    const UserText code = MakeLiteral(Hex(static_cast<unsigned>(codePoint), 4));
    if (IsQuotable(codePoint))
        return MakeText(kCharacterWithCode, {MakeLiteral(std::string(text.substr(offset, length))), code});
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) return MakeText(kControlCharacter, {code});
    // A character's Unicode name is the same in every language.
    if (const NamedCharacter* named = FindNamed(codePoint))
        return MakeText(kNamedInvisibleCharacter, {code, MakeLiteral(named->name)});
    return MakeText(kInvisibleCharacter, {code});
}

// Characters before offset, so that the first is at position 1.
std::size_t CharactersBefore(std::string_view text, std::size_t offset) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset),
                                                  [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

UserText At(std::string_view text, std::size_t offset) {
    return MakeText(basFailureTexts::kAtPosition, {MakeLiteral(std::to_string(CharactersBefore(text, offset) + 1))});
}

// Characters other than white space, the ones a Base64 text is made of.
std::size_t CountedCharacters(std::string_view text) {
    const std::size_t all = CharactersBefore(text, text.size());
    return all - static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
               return c == ' ' || c == '\t' || c == '\r' || c == '\n';
           }));
}

// What the decoder found, as an expert would put it.
UserText DescribeDetail(std::string_view text, const crypto::Base64Decoding& decoding, std::size_t decodedLength) {
    using namespace basFailureTexts;
    switch (decoding.fault) {
        case crypto::Base64Fault::None:
        case crypto::Base64Fault::OutputTooSmall:
            return MakeText(decodedLength < kMinMessageLength ? kDecodesTooFew : kDecodesNotBlocks,
                            {CountBytes(decodedLength)});
        case crypto::Base64Fault::BadCharacter:
            return MakeText(kNotInAlphabet, {DescribeCharacter(text, decoding.offset), At(text, decoding.offset)});
        case crypto::Base64Fault::MisplacedPadding:
            return MakeText(kMisplacedPadding, {At(text, decoding.offset)});
        case crypto::Base64Fault::DataAfterPadding:
            return MakeText(kDataAfterPadding, {At(text, decoding.offset)});
        case crypto::Base64Fault::IncompleteGroup:
            return MakeText(kIncompleteGroup);
        case crypto::Base64Fault::StrayBits:
            return MakeText(kStrayBits, {DescribeCharacter(text, decoding.offset), At(text, decoding.offset)});
    }
    return {};
}

}  // namespace

UserText DescribeRefusedMessage(std::string_view text, const crypto::Base64Decoding& decoding,
                                std::size_t decodedLength) {
    using namespace basFailureTexts;
    UserText detail = DescribeDetail(text, decoding, decodedLength);
    const std::size_t characters = text.size() <= kCountedTextLength ? CountedCharacters(text) : text.size();
    if (characters == 0) return MakeText(kNothingToDecrypt);
    if (characters < kShortestMessageCharacters) return MakeText(kFarTooShort, {std::move(detail)});

    switch (decoding.fault) {
        case crypto::Base64Fault::DataAfterPadding:
            return MakeText(kPastedTogether, {At(text, decoding.offset), std::move(detail)});
        case crypto::Base64Fault::BadCharacter:
            return MakeText(kHoldsCharacter,
                            {DescribeCharacter(text, decoding.offset), At(text, decoding.offset), std::move(detail)});
        case crypto::Base64Fault::None:
        case crypto::Base64Fault::OutputTooSmall:
            if (decodedLength >= kMinMessageLength) return MakeText(kNotWhole, {std::move(detail)});
            [[fallthrough]];
        case crypto::Base64Fault::IncompleteGroup:
            return MakeText(kCutShort, {std::move(detail)});
        case crypto::Base64Fault::MisplacedPadding:
        case crypto::Base64Fault::StrayBits:
            return MakeText(kChanged, {std::move(detail)});
    }
    return MakeText(kChanged, {std::move(detail)});
}

}  // namespace vantrel

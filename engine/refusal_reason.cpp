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
// Base64 that stops where a message would go on is a message that lost its
// end when it holds at least the characters of a whole IV; anything less is
// taken for a word or two typed by hand.
constexpr std::size_t kCutShortCharacters = (kIvLength * 4 + 2) / 3;

UserText CountBytes(std::size_t n) {
    return MakeText(n == 1 ? failure_texts::kOneByte : failure_texts::kBytes, {MakeLiteral(std::to_string(n))});
}

// What a character that shows nothing of its own is, by its Unicode general
// category. Quoted, such a character would hide in the refusal, or turn the
// text around it.
enum class Unseen { No, Control, Format, Space, LineSeparator, ParagraphSeparator, PrivateUse, Noncharacter, Mark };

struct UnseenRange {
    char32_t first, last;
    Unseen kind;
};

// From UnicodeData.txt (Unicode 15.0): every code point of the categories
// Cf (format), Zs (spaces, U+0020 aside), Zl and Zp. Of the marks (Mn, Me),
// which draw onto the character before them, the blocks given over to
// combining marks and the variation selectors. Cc, Co and the
// noncharacters follow from the code point alone (UnseenKind).
constexpr UnseenRange kUnseenRanges[] = {
    {0x00A0, 0x00A0, Unseen::Space},   {0x00AD, 0x00AD, Unseen::Format},  {0x0300, 0x036F, Unseen::Mark},
    {0x0600, 0x0605, Unseen::Format},  {0x061C, 0x061C, Unseen::Format},  {0x06DD, 0x06DD, Unseen::Format},
    {0x070F, 0x070F, Unseen::Format},  {0x0890, 0x0891, Unseen::Format},  {0x08E2, 0x08E2, Unseen::Format},
    {0x1680, 0x1680, Unseen::Space},   {0x180B, 0x180D, Unseen::Mark},    {0x180E, 0x180E, Unseen::Format},
    {0x180F, 0x180F, Unseen::Mark},    {0x1AB0, 0x1AFF, Unseen::Mark},    {0x1DC0, 0x1DFF, Unseen::Mark},
    {0x2000, 0x200A, Unseen::Space},   {0x200B, 0x200F, Unseen::Format},  {0x2028, 0x2028, Unseen::LineSeparator},
    {0x2029, 0x2029, Unseen::ParagraphSeparator}, {0x202A, 0x202E, Unseen::Format}, {0x202F, 0x202F, Unseen::Space},
    {0x205F, 0x205F, Unseen::Space},   {0x2060, 0x2064, Unseen::Format},  {0x2066, 0x206F, Unseen::Format},
    {0x20D0, 0x20FF, Unseen::Mark},    {0x3000, 0x3000, Unseen::Space},   {0xFE00, 0xFE0F, Unseen::Mark},
    {0xFE20, 0xFE2F, Unseen::Mark},    {0xFEFF, 0xFEFF, Unseen::Format},  {0xFFF9, 0xFFFB, Unseen::Format},
    {0x110BD, 0x110BD, Unseen::Format}, {0x110CD, 0x110CD, Unseen::Format}, {0x13430, 0x1343F, Unseen::Format},
    {0x1BCA0, 0x1BCA3, Unseen::Format}, {0x1D173, 0x1D17A, Unseen::Format}, {0xE0001, 0xE0001, Unseen::Format},
    {0xE0020, 0xE007F, Unseen::Format}, {0xE0100, 0xE01EF, Unseen::Mark},
};

Unseen UnseenKind(char32_t codePoint) {
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) return Unseen::Control;  // Cc
    if ((codePoint >= 0xFDD0 && codePoint <= 0xFDEF) || (codePoint & 0xFFFE) == 0xFFFE) return Unseen::Noncharacter;
    // Co: the private-use area and planes 15 and 16.
    if ((codePoint >= 0xE000 && codePoint <= 0xF8FF) || codePoint >= 0xF0000) return Unseen::PrivateUse;
    const auto range = std::find_if(std::begin(kUnseenRanges), std::end(kUnseenRanges),
                                    [&](const UnseenRange& r) { return codePoint >= r.first && codePoint <= r.last; });
    return range != std::end(kUnseenRanges) ? range->kind : Unseen::No;
}

// The category in Unicode's own words, which are the same in every language.
const char* CategoryName(Unseen kind) {
    switch (kind) {
        case Unseen::Format: return "format character";
        case Unseen::Space: return "space separator";
        case Unseen::LineSeparator: return "line separator";
        case Unseen::ParagraphSeparator: return "paragraph separator";
        case Unseen::PrivateUse: return "private-use character";
        case Unseen::Noncharacter: return "noncharacter";
        case Unseen::Mark: return "combining mark";
        case Unseen::No:
        case Unseen::Control: break;
    }
    return "";
}

std::string Hex(unsigned value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

// The character that starts at offset: quoted when it shows as itself, with
// its code point when it is not plain ASCII, by code point and category when
// it shows nothing of its own; a byte that starts no valid UTF-8 sequence is
// named as a byte.
UserText DescribeCharacter(std::string_view text, std::size_t offset) {
    using namespace failure_texts;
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
    const Unseen unseen = UnseenKind(codePoint);
    if (unseen == Unseen::No)
        return MakeText(kCharacterWithCode, {MakeLiteral(std::string(text.substr(offset, length))), code});
    if (unseen == Unseen::Control) return MakeText(kControlCharacter, {code});
    return MakeText(kNamedInvisibleCharacter, {code, MakeLiteral(CategoryName(unseen))});
}

// Characters before offset, so that the first is at position 1.
std::size_t CharactersBefore(std::string_view text, std::size_t offset) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset),
                                                  [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

UserText At(std::string_view text, std::size_t offset) {
    return MakeText(failure_texts::kAtPosition, {MakeLiteral(std::to_string(CharactersBefore(text, offset) + 1))});
}

// Characters other than white space, the ones a Base64 text is made of,
// counted as far as `most`.
std::size_t CountedCharacters(std::string_view text, std::size_t most) {
    std::size_t counted = 0;
    for (std::size_t i = 0; i < text.size() && counted < most; ++i) {
        const char c = text[i];
        counted += !crypto::IsBase64Space(c) && (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return counted;
}

// What the decoder found, as an expert would put it.
UserText DescribeDetail(std::string_view text, const crypto::Base64Decoding& decoding, std::size_t decodedLength) {
    using namespace failure_texts;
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
    using namespace failure_texts;
    UserText detail = DescribeDetail(text, decoding, decodedLength);
    const bool measured = decoding.fault == crypto::Base64Fault::None || decoding.fault == crypto::Base64Fault::OutputTooSmall;
    // White space alone, however much of it.
    if (measured && decodedLength == 0) return MakeText(kNothingToDecrypt);
    // Base64 that stops inside a group, or between groups without the
    // padding an encoder ends with, where the bytes are too few for a
    // message or not whole blocks: a message whose end is missing, however
    // long it was and however much of it is gone. Padding marks the end of
    // something encoded whole, which is then too short or not a message.
    const bool padded = measured && decoding.symbols % 4 != 0;
    const bool cutShort =
        decoding.fault == crypto::Base64Fault::IncompleteGroup || (measured && !padded);
    const std::size_t shortest = cutShort ? kCutShortCharacters : kShortestMessageCharacters;
    if (CountedCharacters(text, shortest) < shortest) return MakeText(kFarTooShort, {std::move(detail)});

    switch (decoding.fault) {
        case crypto::Base64Fault::DataAfterPadding:
            return MakeText(kPastedTogether, {At(text, decoding.offset), std::move(detail)});
        case crypto::Base64Fault::BadCharacter:
            return MakeText(kHoldsCharacter,
                            {DescribeCharacter(text, decoding.offset), At(text, decoding.offset), std::move(detail)});
        case crypto::Base64Fault::None:
        case crypto::Base64Fault::OutputTooSmall:
            return MakeText(cutShort ? kCutShort : kNotWhole, {std::move(detail)});
        case crypto::Base64Fault::IncompleteGroup:
            return MakeText(kCutShort, {std::move(detail)});
        case crypto::Base64Fault::MisplacedPadding:
        case crypto::Base64Fault::StrayBits:
            return MakeText(kChanged, {std::move(detail)});
    }
    return MakeText(kChanged, {std::move(detail)});
}

}  // namespace vantrel

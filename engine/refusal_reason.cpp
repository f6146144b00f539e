#include "engine/refusal_reason.h"

#include <cctype>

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

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Characters other than white space, the ones a Base64 text is made of.
std::size_t CountedCharacters(std::string_view text) {
    std::size_t counted = 0;
    for (const char c : text) counted += !crypto::IsBase64Space(c) && (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return counted;
}

// A run of letters, as a word is typed: ASCII letters or any character
// beyond ASCII, with punctuation before or after it.
bool IsWord(std::string_view run) {
    const auto punctuation = [](char c) { return std::string_view(".,;:!?'\"()").find(c) != std::string_view::npos; };
    while (!run.empty() && punctuation(run.back())) run.remove_suffix(1);
    while (!run.empty() && punctuation(run.front())) run.remove_prefix(1);
    if (run.empty()) return false;
    for (const char c : run)
        if (!std::isalpha(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) return false;
    return true;
}

// Words with spaces between them on one line: what a person types. Encrypt
// writes one line of Base64, and a wrapped message is broken by line
// breaks alone.
bool IsTypedText(std::string_view text) {
    bool wordBefore = false;  // the run before, on this line, was a word
    for (std::size_t i = 0; i < text.size();) {
        if (IsLineBreak(text[i])) wordBefore = false;
        if (crypto::IsBase64Space(text[i])) {
            ++i;
            continue;
        }
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", i), text.size());
        const bool word = IsWord(text.substr(i, end - i));
        if (word && wordBefore) return true;
        wordBefore = word;
        i = end;
    }
    return false;
}

// Line and column of the character at offset, from 1: a CR LF is one line
// break, and a character of several bytes one column.
void Place(std::string_view text, std::size_t offset, Refusal& refusal) {
    refusal.line = refusal.column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        const char c = text[i];
        if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++refusal.line;
            refusal.column = 1;
        } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++refusal.column;
        }
    }
}

// The character at offset, and where it stands.
void Name(std::string_view text, std::size_t offset, Refusal& refusal) {
    Place(text, offset, refusal);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()) + offset,
                                              text.size() - offset);
    const std::size_t length = ValidUtf8SequenceLength(bytes);
    refusal.strayByte = length == 0;
    if (length == 0) {
        refusal.codePoint = bytes[0];
        return;
    }
    char32_t codePoint = length == 1 ? bytes[0] : bytes[0] & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
    refusal.codePoint = codePoint;
}

}  // namespace

bool IsHexadecimalKey(std::string_view text) {
    std::size_t digits = 0;
    for (const char c : text) {
        if (crypto::IsBase64Space(c)) continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        ++digits;
    }
    return digits == 2 * kMessageKeyLength || digits == 4 * kMessageKeyLength;
}

Refusal DescribeRefusedMessage(std::string_view text, const crypto::Base64Decoding& decoding,
                               std::size_t decodedLength) {
    using crypto::Base64Fault;
    Refusal refusal;
    refusal.decodedLength = decodedLength;
    const bool measured = decoding.fault == Base64Fault::None || decoding.fault == Base64Fault::OutputTooSmall;
    // What the user gave, by what it looks like, before any detail.
    if (measured && decodedLength == 0) return refusal;
    if (IsHexadecimalKey(text)) {
        refusal.kind = RefusalKind::HexadecimalDigits;
        refusal.digits = CountedCharacters(text);
        return refusal;
    }
    if (IsTypedText(text)) {
        refusal.kind = RefusalKind::TypedText;
        return refusal;
    }

    switch (decoding.fault) {
        case Base64Fault::None:
        case Base64Fault::OutputTooSmall:
            refusal.detail = decodedLength < kMinMessageLength ? RefusalDetail::DecodesTooFew
                                                               : RefusalDetail::DecodesNotBlocks;
            break;
        case Base64Fault::BadCharacter:
            refusal.detail = RefusalDetail::NotInAlphabet;
            Name(text, decoding.offset, refusal);
            break;
        case Base64Fault::MisplacedPadding:
            refusal.detail = RefusalDetail::MisplacedPadding;
            Place(text, decoding.offset, refusal);
            break;
        case Base64Fault::DataAfterPadding:
            refusal.detail = RefusalDetail::DataAfterPadding;
            Place(text, decoding.offset, refusal);
            break;
        case Base64Fault::IncompleteGroup:
            refusal.detail = RefusalDetail::IncompleteGroup;
            break;
        case Base64Fault::StrayBits:
            refusal.detail = RefusalDetail::StrayBits;
            Name(text, decoding.offset, refusal);
            break;
    }

    // Base64 that stops inside a group, or between groups without the
    // padding an encoder ends with, where the bytes are too few for a
    // message or not whole blocks: a message whose end is missing, however
    // long it was and however much of it is gone. Padding marks the end of
    // something encoded whole, which is then too short or not a message.
    const bool padded = measured && decoding.symbols % 4 != 0;
    const bool cutShort = decoding.fault == Base64Fault::IncompleteGroup || (measured && !padded);
    const std::size_t shortest = cutShort ? kCutShortCharacters : kShortestMessageCharacters;
    if (CountedCharacters(text) < shortest) {
        refusal.kind = RefusalKind::FarTooShort;
        return refusal;
    }
    switch (decoding.fault) {
        case Base64Fault::DataAfterPadding: refusal.kind = RefusalKind::PastedTogether; break;
        case Base64Fault::BadCharacter: refusal.kind = RefusalKind::HoldsCharacter; break;
        case Base64Fault::None:
        case Base64Fault::OutputTooSmall:
            refusal.kind = cutShort ? RefusalKind::CutShort : RefusalKind::NotWhole;
            break;
        case Base64Fault::IncompleteGroup: refusal.kind = RefusalKind::CutShort; break;
        case Base64Fault::MisplacedPadding:
        case Base64Fault::StrayBits: refusal.kind = RefusalKind::Changed; break;
    }
    return refusal;
}

}  // namespace vantrel

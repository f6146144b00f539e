// Why a text is not an encrypted message, for the texts that people really
// paste: what it looks like, then what the decoder found and where.
#include "engine/refusal_reason.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/encoding.h"
#include "engine/message_cipher.h"

namespace vantrel {
namespace {

// Encodes n bytes that form no real message, so a case can choose a decoded length no encryption
// gives. 31 bytes make ten full groups and one byte over: 44 characters ending in "==".
std::string Base64OfLength(std::size_t n) { return basTessarine::BytesToBase64(std::vector<std::uint8_t>(n, 7)); }

// The table's only way to a refusal: it goes through DecryptMessage, so the order in which the
// checks run is tested along with their answers.
Refusal RefusalOf(const std::string& text) {
    const DecryptResult opened = DecryptMessage(text, "pw", KeyDerivationMethod::Simple);
    // A text that opens has no refusal to return. Line and column 99 match no row of the table, so
    // that row fails instead of passing by accident.
    if (!opened.failure) return Refusal{RefusalKind::NothingToDecrypt, RefusalDetail::None, 99, 99};
    EXPECT_EQ(opened.failure->kind, FailureKind::NotAnEncryptedMessage);
    return opened.failure->refusal;
}

struct Case {
    const char* what;
    std::string text;
    Refusal refusal;
};

// An expectation with no place in the text: line, column and code point keep their defaults. The
// decoded length is set by name because the fields for the place come before it.
Refusal Kind(RefusalKind kind, RefusalDetail detail = RefusalDetail::None, std::size_t decoded = 0) {
    Refusal refusal{kind, detail};
    refusal.decodedLength = decoded;
    return refusal;
}

// An expectation that points at a character. Lines and columns count from 1, and codePoint stays 0
// where the fault is in the padding.
Refusal At(RefusalKind kind, RefusalDetail detail, std::size_t line, std::size_t column, char32_t codePoint = 0,
           bool strayByte = false) {
    return Refusal{kind, detail, line, column, codePoint, strayByte};
}

TEST(DescribeRefusedMessage, TellsWhatTheTextLooksLikeThenWhatTheDecoderFound) {
    using K = RefusalKind;
    using D = RefusalDetail;
    // Twenty bytes pad to 32, and the 16-byte IV makes 48: 64 characters with no padding sign. The
    // empty text gives 16 + 16 = 32 bytes: 44 characters, the last one "=".
    const std::string message48 = EncryptMessage("twenty bytes of text", "pw", KeyDerivationMethod::Simple).messageBase64;
    const std::string message32 = EncryptMessage("", "pw", KeyDerivationMethod::Simple).messageBase64;
    // Every cut and column below is counted from these two lengths, so the test stops here if they
    // differ.
    ASSERT_EQ(message48.size(), 64u);
    ASSERT_EQ(message32.size(), 44u);
    std::string wrapped;  // 20-column lines
    for (std::size_t i = 0; i < message48.size(); i += 20) wrapped += message48.substr(i, 20) + "\r\n";
    Refusal hex = Kind(K::HexadecimalDigits);
    hex.digits = 32;
    Refusal hex64 = hex;
    hex64.digits = 64;
    // Rows differ by small steps that mark the borders between kinds. 60 characters without
    // padding decode to 45 bytes and count as cut short, while 40 bytes with their padding count
    // as not whole. 64 hexadecimal digits would decode to 48 bytes, so their look has to be judged
    // before decoding. In the last row the byte 7 ends in "w", value 48; "x", value 49, sets a bit
    // that belongs to no byte.
    const Case cases[] = {
        {"empty box", "", Kind(K::NothingToDecrypt)},
        {"only line breaks and spaces", std::string(300, ' ') + " \r\n\t", Kind(K::NothingToDecrypt)},
        {"a typed sentence", "Meet me at the station at noon", Kind(K::TypedText)},
        {"a typed sentence with punctuation", "Hello, world", Kind(K::TypedText)},
        {"a typed sentence beyond ASCII", "Caf\xC3\xA9 au lait", Kind(K::TypedText)},
        {"a key in hexadecimal", "000102030405060708090a0b0c0d0e0f", hex},
        {"a key and an IV in hexadecimal, which would decode", std::string(32, 'a') + std::string(32, 'F'), hex64},
        {"a word typed by hand", "hello", Kind(K::FarTooShort, D::IncompleteGroup)},
        {"a word that is Base64", "test", Kind(K::FarTooShort, D::DecodesTooFew, 3)},
        {"a message cut inside a group", message48.substr(0, 62), Kind(K::CutShort, D::IncompleteGroup)},
        {"the shortest message missing its last group", message32.substr(0, 40), Kind(K::CutShort, D::DecodesTooFew, 30)},
        {"cut to a whole IV's characters", message32.substr(0, 22), Kind(K::CutShort, D::IncompleteGroup)},
        {"cut to less than an IV", message32.substr(0, 21), Kind(K::FarTooShort, D::IncompleteGroup)},
        {"a message cut between groups", message48.substr(0, 60), Kind(K::CutShort, D::DecodesNotBlocks, 45)},
        {"Base64 of too few bytes, whole", Base64OfLength(31), Kind(K::NotWhole, D::DecodesTooFew, 31)},
        {"Base64 of whole bytes, not blocks", Base64OfLength(40), Kind(K::NotWhole, D::DecodesNotBlocks, 40)},
        {"two messages pasted together", message32 + "\r\n" + message32, At(K::PastedTogether, D::DataAfterPadding, 1, 44)},
        {"quoted", '"' + message48 + '"', At(K::HoldsCharacter, D::NotInAlphabet, 1, 1, U'"')},
        {"a fault after wrapped lines", wrapped.substr(0, 44) + "!" + wrapped.substr(44),
         At(K::HoldsCharacter, D::NotInAlphabet, 3, 1, U'!')},
        {"a fault inside a wrapped line", wrapped.substr(0, 48) + "#" + wrapped.substr(48),
         At(K::HoldsCharacter, D::NotInAlphabet, 3, 5, U'#')},
        {"an accented letter", message48.substr(0, 10) + "\xC3\xA9" + message48.substr(10),
         At(K::HoldsCharacter, D::NotInAlphabet, 1, 11, U'\u00E9')},
        {"a zero width space after a line", wrapped.substr(0, 22) + "\xE2\x80\x8B" + wrapped.substr(22),
         At(K::HoldsCharacter, D::NotInAlphabet, 2, 1, U'\u200B')},
        {"a letter beyond the first plane", message48.substr(0, 12) + "\xF0\x9D\x90\x80" + message48.substr(12),
         At(K::HoldsCharacter, D::NotInAlphabet, 1, 13, U'\U0001D400')},
        {"a byte of no character", message48.substr(0, 8) + "\xFF" + message48.substr(8),
         At(K::HoldsCharacter, D::NotInAlphabet, 1, 9, 0xFF, true)},
        {"a lone CR ends a line", message48.substr(0, 8) + "\r" + message48.substr(8, 4) + "\x01" + message48.substr(12),
         At(K::HoldsCharacter, D::NotInAlphabet, 2, 5, 1)},
        {"padding in the middle", message48 + "=", At(K::Changed, D::MisplacedPadding, 1, 65)},
        {"a changed last character", Base64OfLength(31).substr(0, 41) + "x==", At(K::Changed, D::StrayBits, 1, 42, U'x')},
    };
    for (const auto& c : cases) {
        const Refusal& expected = c.refusal;
        const Refusal found = RefusalOf(c.text);
        EXPECT_EQ(found.kind, expected.kind) << c.what;
        EXPECT_EQ(found.detail, expected.detail) << c.what;
        EXPECT_EQ(found.line, expected.line) << c.what;
        EXPECT_EQ(found.column, expected.column) << c.what;
        EXPECT_EQ(found.codePoint, expected.codePoint) << c.what;
        EXPECT_EQ(found.strayByte, expected.strayByte) << c.what;
        // Zero in a row means the length is not stated there, so it is not compared.
        if (expected.decodedLength > 0) {
            EXPECT_EQ(found.decodedLength, expected.decodedLength) << c.what;
        }
        EXPECT_EQ(found.digits, expected.digits) << c.what;
    }
}

// A message that lost its end, however long it was and however much of it is
// gone, down to a whole IV's 22 characters: each padding a message can end
// with, and longer messages. A cut every 64 characters (48 bytes) leaves a
// shorter message of whole blocks, which no decoder can tell from one.
TEST(DescribeRefusedMessage, TellsAMessageThatLostItsEndCutShortAtAnyLength) {
    // The sealed sizes are 32, 48, 64, 128 and 1024 bytes, which end in one, no, two, one and two
    // padding signs.
    for (const std::size_t length : {0u, 16u, 32u, 100u, 1000u}) {
        const std::string sealed = EncryptMessage(std::string(length, 'm'), "pw", KeyDerivationMethod::Simple).messageBase64;
        // Stops at one character, since an empty text is refused as nothing to decrypt.
        for (std::size_t kept = sealed.size() - 1; kept > 0; --kept) {
            const DecryptResult opened = DecryptMessage(sealed.substr(0, kept), "pw", KeyDerivationMethod::Simple);
            const std::string where = "the first " + std::to_string(kept) + " of " + std::to_string(sealed.size());
            // At a multiple of 64 the shortened message opens without a failure, although its last
            // decrypted byte, an "m", is no valid padding: that alone is not reported as a
            // failure.
            ASSERT_EQ(opened.failure.has_value(), kept % 64 != 0) << where;
            // An opened text has no refusal to look at. The IV is random, so a short prefix may
            // happen to consist of hexadecimal digits, and its kind is then not checked.
            if (!opened.failure || IsHexadecimalKey(sealed.substr(0, kept))) continue;
            // 22 characters carry 132 bits, enough for the 128 of an IV; 21 carry only 126.
            EXPECT_EQ(opened.failure->refusal.kind, kept >= 22 ? RefusalKind::CutShort : RefusalKind::FarTooShort)
                << where;
        }
    }
}

}  // namespace
}  // namespace vantrel

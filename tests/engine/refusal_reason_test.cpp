// What the user reads when a text is not an encrypted message: plain words
// first, for the texts that people really paste, then the detail.
#include "engine/refusal_reason.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/encoding.h"
#include "engine/failure_texts.h"
#include "engine/message_cipher.h"

namespace vantrel {
namespace {

// The bytes are all 7, so only the length matters. Both 31 and 40 leave one byte over after groups
// of three, so their Base64 ends in "==": a text of the wrong size that still has its end.
std::string Base64OfLength(std::size_t n) { return basTessarine::BytesToBase64(std::vector<std::uint8_t>(n, 7)); }

// Each pattern a text is made of is one of those the window translates.
void ExpectKnownPatterns(const UserText& text) {
    // A literal is inserted as it stands, such as a number or a character from the user's text, so
    // it has no pattern to look up.
    if (text.literal) return;
    EXPECT_NE(std::find_if(std::begin(failure_texts::kFailureTexts), std::end(failure_texts::kFailureTexts),
                           [&](const char* known) { return text.pattern == known; }),
              std::end(failure_texts::kFailureTexts))
        << text.pattern;
    // Arguments can be texts with patterns of their own, so the check goes down through every
    // level.
    for (const UserText& argument : text.arguments) ExpectKnownPatterns(argument);
}

// The text, once checked to be the one its patterns make.
std::string ReasonFor(const std::string& text) {
    // The reason comes through DecryptMessage, not from a direct call to DescribeRefusedMessage,
    // so the tests pin what a caller of decryption gets.
    const DecryptResult opened = DecryptMessage(text, "pw", KeyDerivationMethod::Simple);
    // Stands in for a reason when the text was accepted; the test of cut messages expects it
    // wherever a cut leaves whole blocks.
    if (!opened.failure) return "(no failure)";
    ExpectKnownPatterns(opened.failure->message);
    // The failure carries its message twice, as patterns and as finished English, and the two must
    // agree.
    EXPECT_EQ(ToEnglish(opened.failure->message), opened.failure->text);
    return opened.failure->text;
}

// This opening and the three after it end in a space, because the detail follows directly.
const std::string kShort =
    "This is not an encrypted message: it is far too short. An encrypted message is the Base64 text that Encrypt "
    "writes, at least 44 characters long. ";
const std::string kCutShort =
    "This encrypted message seems cut short: its end is missing. Copy the whole message again, from its first "
    "character to its last. ";
const std::string kNotWhole =
    "This encrypted message is not whole: part of it is missing, or something was added to it. Copy the whole "
    "message again, from its first character to its last. ";
const std::string kChanged = "This encrypted message has been changed: it is not as Encrypt writes it. Copy the "
                             "whole message again. ";

// Builds the whole reason for a foreign character. The description and position come twice, first
// in the advice and then in the detail, so both must name the same place. Positions count
// characters from 1, not bytes: a two-byte letter put in after 10 characters is at position 11.
std::string HoldsCharacter(const std::string& character, int position) {
    const std::string at = "at position " + std::to_string(position);
    return "This text holds " + character + " " + at +
           ", which an encrypted message never has: it has only letters, digits, '+' and '/', and '=' at its end. "
           "Delete that character, or copy the message again. It is not Base64: " + character + " " + at +
           " is not in the Base64 alphabet.";
}

// The what field is shown when a case fails, which tells apart texts that differ only in an
// invisible character.
struct ReasonCase {
    const char* what;
    std::string text;
    std::string reason;
};

// Some texts break several rules, and the cases pin which opening wins. "Hello, world" holds a
// comma but opens as too short, with the comma left to the detail, while a whole message in quotes
// opens with the foreign character. A text that still has its '=' padding is called not whole; one
// that lost it is called cut short.
TEST(DescribeRefusedMessage, SaysInPlainWordsWhatIsWrongThenTheDetail) {
    // Twenty bytes pad to 32, and the 16 of IV make 48: exactly 64 characters with no '='. The
    // empty message gives 16 + 16 = 32 bytes, so 44 characters ending in one '='.
    const std::string message48 = EncryptMessage("twenty bytes of text", "pw", KeyDerivationMethod::Simple).messageBase64;
    const std::string message32 = EncryptMessage("", "pw", KeyDerivationMethod::Simple).messageBase64;
    // The cuts and positions below are counted from these lengths, so a wrong length stops the
    // test here.
    ASSERT_EQ(message48.size(), 64u);
    ASSERT_EQ(message32.size(), 44u);
    // 1040 bytes are 65 whole blocks, so padding adds a full one: 1056 + 16 = 1072 bytes, or 1432
    // characters ending in "==". Without the last group, 1071 bytes are left.
    const std::string messageLong = EncryptMessage(std::string(1040, 'm'), "pw", KeyDerivationMethod::Simple).messageBase64;
    ASSERT_EQ(messageLong.size(), 1432u);
    const std::string empty =
        "There is nothing to decrypt: the box for the encrypted message is empty. Press Encrypt first, or paste an "
        "encrypted message in.";
    const std::string notBase64 = "It is not Base64: ";
    // The limit between cut short and far too short lies at 22 characters: they carry 132 bits,
    // enough for the IV's 128, while 21 carry only 126. In the last case, the final byte 7 encodes
    // as "Bw=="; 'w' is 48 and 'x' is 49, so 'x' sets a low bit that belongs to no byte.
    const ReasonCase cases[] = {
        {"empty box", "", empty},
        {"only line breaks and spaces", " \r\n\t", empty},
        {"more blank space than a message is long", std::string(300, ' ') + "\r\n\r\n\t", empty},
        {"a word typed by hand", "hello",
         kShort + "It is not Base64: Base64 comes in groups of four characters, and the last group here is not whole."},
        {"a few words with punctuation", "Hello, world",
         kShort + notBase64 + "the character ',' at position 6 is not in the Base64 alphabet."},
        {"a word that is Base64", "test", kShort + "It decodes to 3 bytes; an encrypted message has at least 32 (16 of IV and one block of 16)."},
        {"one byte, not one bytes", "AA==", kShort + "It decodes to 1 byte; an encrypted message has at least 32 (16 of IV and one block of 16)."},
        {"a message cut inside a group", message48.substr(0, 62),
         kCutShort + "It is not Base64: Base64 comes in groups of four characters, and the last group here is not whole."},
        {"the shortest message missing its last character", message32.substr(0, 43),
         kCutShort + "It is not Base64: Base64 comes in groups of four characters, and the last group here is not whole."},
        {"the shortest message missing its last group", message32.substr(0, 40),
         kCutShort + "It decodes to 30 bytes; an encrypted message has at least 32 (16 of IV and one block of 16)."},
        {"the shortest message missing its last five characters", message32.substr(0, 39),
         kCutShort + "It is not Base64: Base64 comes in groups of four characters, and the last group here is not whole."},
        {"the shortest message cut to its first six groups", message32.substr(0, 24),
         kCutShort + "It decodes to 18 bytes; an encrypted message has at least 32 (16 of IV and one block of 16)."},
        {"the shortest message cut to a whole IV's characters", message32.substr(0, 22),
         kCutShort + "It is not Base64: Base64 comes in groups of four characters, and the last group here is not whole."},
        {"the shortest message cut to less than an IV", message32.substr(0, 21),
         kShort + "It is not Base64: Base64 comes in groups of four characters, and the last group here is not whole."},
        {"a message cut between groups", message48.substr(0, 60),
         kCutShort + "It decodes to 45 bytes, which is not a multiple of 16; an encrypted message is the IV and whole blocks of 16."},
        {"a long message missing its last character", messageLong.substr(0, messageLong.size() - 1),
         kCutShort + "It is not Base64: Base64 comes in groups of four characters, and the last group here is not whole."},
        {"a long message missing its last group", messageLong.substr(0, messageLong.size() - 4),
         kCutShort + "It decodes to 1071 bytes, which is not a multiple of 16; an encrypted message is the IV and whole blocks of 16."},
        {"Base64 of too few bytes, whole with its padding", Base64OfLength(31),
         kNotWhole + "It decodes to 31 bytes; an encrypted message has at least 32 (16 of IV and one block of 16)."},
        {"Base64 of whole bytes, not blocks", Base64OfLength(40),
         kNotWhole + "It decodes to 40 bytes, which is not a multiple of 16; an encrypted message is the IV and whole blocks of 16."},
        {"two messages pasted together", message32 + "\r\n" + message32,
         "This looks like two encrypted messages pasted together, or one pasted twice: a message ends with its '=' at "
         "position 44, and more text follows. Decrypt one at a time. It is not Base64: more text follows the padding "
         "'=' at position 44, which ends a Base64 text."},
        {"quoted", '"' + message48 + '"', HoldsCharacter("the character '\"'", 1)},
        {"an accented letter", message48.substr(0, 10) + "\xC3\xA9" + message48.substr(10),
         HoldsCharacter("the character '\xC3\xA9' (U+00E9)", 11)},
        {"a control character", message48.substr(0, 20) + "\x01" + message48.substr(20),
         HoldsCharacter("the control character U+0001", 21)},
        {"a zero width space", message48.substr(0, 30) + "\xE2\x80\x8B" + message48.substr(30),
         HoldsCharacter("the invisible character U+200B (format character)", 31)},
        {"a byte order mark in front", "\xEF\xBB\xBF" + message48,
         HoldsCharacter("the invisible character U+FEFF (format character)", 1)},
        {"a right-to-left override", message48.substr(0, 5) + "\xE2\x80\xAE" + message48.substr(5),
         HoldsCharacter("the invisible character U+202E (format character)", 6)},
        {"a line separator", message48.substr(0, 32) + "\xE2\x80\xA8" + message48.substr(32),
         HoldsCharacter("the invisible character U+2028 (line separator)", 33)},
        {"a no-break space", message48.substr(0, 32) + "\xC2\xA0" + message48.substr(32),
         HoldsCharacter("the invisible character U+00A0 (space separator)", 33)},
        {"a combining mark", message48.substr(0, 8) + "\xCC\x81" + message48.substr(8),
         HoldsCharacter("the invisible character U+0301 (combining mark)", 9)},
        {"an ideographic space", message48.substr(0, 12) + "\xE3\x80\x80" + message48.substr(12),
         HoldsCharacter("the invisible character U+3000 (space separator)", 13)},
        {"a private-use character", message48.substr(0, 12) + "\xEE\x80\x80" + message48.substr(12),
         HoldsCharacter("the invisible character U+E000 (private-use character)", 13)},
        {"a noncharacter", message48.substr(0, 12) + "\xEF\xBF\xBF" + message48.substr(12),
         HoldsCharacter("the invisible character U+FFFF (noncharacter)", 13)},
        {"a letter beyond the first plane", message48.substr(0, 12) + "\xF0\x9D\x90\x80" + message48.substr(12),
         HoldsCharacter("the character '\xF0\x9D\x90\x80' (U+1D400)", 13)},
        {"a byte of no character", message48.substr(0, 8) + "\xFF" + message48.substr(8),
         HoldsCharacter("the byte 0xFF", 9)},
        {"padding in the middle", message48 + "=",
         kChanged + notBase64 + "the padding '=' at position 65 stands where no group of four characters can end."},
        {"a changed last character", Base64OfLength(31).substr(0, 41) + "x==",
         kChanged + notBase64 + "the character 'x' at position 42 before the padding carries bits that no byte uses."},
    };
    for (const auto& c : cases) EXPECT_EQ(ReasonFor(c.text), c.reason) << c.what;
}

// A message that lost its end, however long it was and however much of it is
// gone, down to a whole IV's 22 characters: each padding a message can end
// with, and longer messages. A cut every 64 characters (48 bytes) leaves a
// shorter message of whole blocks, which no decoder can tell from one.
TEST(DescribeRefusedMessage, TellsAMessageThatLostItsEndCutShortAtAnyLength) {
    // These give 32, 48, 64, 128 and 1024 bytes with the IV, so the Base64 ends in one '=', none,
    // two, one and two.
    for (const std::size_t length : {0u, 16u, 32u, 100u, 1000u}) {
        const std::string sealed = EncryptMessage(std::string(length, 'm'), "pw", KeyDerivationMethod::Simple).messageBase64;
        // Stops at one character, since an empty text has a reason of its own.
        for (std::size_t kept = sealed.size() - 1; kept > 0; --kept) {
            const std::string reason = ReasonFor(sealed.substr(0, kept));
            const std::string where = "the first " + std::to_string(kept) + " of " + std::to_string(sealed.size());
            // Of the 172 characters made from 100 bytes, cuts at 64 and 128 leave 48 and 96 bytes,
            // which are accepted. The literal in the first branch makes the whole choice a
            // temporary string, which the reference keeps alive until the end of the loop body.
            const std::string& expected = kept % 64 == 0 ? "(no failure)" : kept >= 22 ? kCutShort : kShort;
            // Only the opening is compared, because the detail changes with the cut: an unfinished
            // group at one length, a byte count at another.
            EXPECT_EQ(reason.substr(0, expected.size()), expected) << where;
        }
    }
}

}  // namespace
}  // namespace vantrel

#include "engine/text_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/hex.h"

namespace vantrel {
namespace {

using testing::FromHex;

TEST(TextToBytes, GivesTheUtf8BytesLineBreaksAndNulIncluded) {
    const std::string text("a\r\nb\0\xC3\xA9\xE2\x82\xAC", 9);
    const ByteBuffer bytes = TextToBytes(text);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
}

struct BytesCase {
    // Hex, so that a case can hold bytes that form no valid text.
    std::string bytesHex;
    std::string text;
    const char* why;
};

TEST(BytesToText, KeepsValidUtf8AndReadsEveryOtherByteAsWindows1252) {
    // A failed sequence is read again byte by byte: C0 80 gives U+00C0 (C3 80), then the euro sign
    // (E2 82 AC). Expected texts holding a NUL need an explicit length, or they would end at it.
    const BytesCase cases[] = {
        {"", "", "empty"},
        {"610d0a6200", std::string("a\r\nb\0", 5), "ASCII, CR LF and NUL as they are"},
        {"c3a9e282acf09f9880", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "valid UTF-8 of every length"},
        {"436166e9", "Caf\xC3\xA9", "a Windows-1252 e acute"},
        {"80939499", "\xE2\x82\xAC\xE2\x80\x9C\xE2\x80\x9D\xE2\x84\xA2", "euro, quotes, trade mark"},
        {"818d8f909d", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "the five unassigned bytes as C1 controls"},
        {"c080", "\xC3\x80\xE2\x82\xAC", "an overlong NUL is two stray bytes"},
        {"eda080", "\xC3\xAD\xC2\xA0\xE2\x82\xAC", "a UTF-16 surrogate is three stray bytes"},
        {"f4908080", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC", "beyond U+10FFFF"},
        {"41e282", "A\xC3\xA2\xE2\x80\x9A", "a sequence cut short by the end"},
        {"e2824141414141414141c3", "\xC3\xA2\xE2\x80\x9A" "AAAAAAAA\xC3\x83", "strays around an ASCII run"},
        {"ff", "\xC3\xBF", "y diaeresis"},
    };
    for (const auto& c : cases) EXPECT_EQ(BytesToText(FromHex(c.bytesHex)), c.text) << c.why;
}

// ASCII is skipped a word at a time; a byte that is not ASCII must be found
// wherever in the word it falls.
TEST(BytesToText, FindsEveryNonAsciiByteInsideALongAsciiRun) {
    // The 24 positions cover each offset in an eight-byte word three times, with at least one
    // ASCII byte always following.
    for (std::size_t at = 0; at < 24; ++at) {
        const std::string before(at, 'a'), after(24 - at, 'b');
        // Both inputs spell the same character, so one expected text serves for both.
        const std::string stray = before + "\xE9" + after, valid = before + "\xC3\xA9" + after;
        auto toText = [](const std::string& s) { return BytesToText({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}); };
        EXPECT_EQ(toText(stray), valid) << "stray byte at " << at;
        EXPECT_EQ(toText(valid), valid) << "UTF-8 at " << at;
    }
}

// Stray bytes are read a word at a time up to a byte that may start a
// character: a character must be found wherever in the word it starts, its
// lead the last byte of one word and the rest in the next among them. The
// strays around it are a lone continuation byte, a byte read as three bytes
// of UTF-8 (the most any byte takes), and a lead byte that starts nothing.
TEST(BytesToText, FindsACharacterAtEveryPlaceAmongStrayBytes) {
    const struct {
        char stray;
        const char* text;
    } strays[] = {{'\x93', "\xE2\x80\x9C"}, {'\x80', "\xE2\x82\xAC"}, {'\xFF', "\xC3\xBF"}};
    const char* characters[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
    constexpr std::size_t kLength = 24;
    for (const auto& stray : strays) {
        for (const std::string character : characters) {
            for (std::size_t at = 0; at <= kLength; ++at) {
                std::string bytes, text;
                for (std::size_t i = 0; i < kLength; ++i) {
                    if (i == at) bytes += character, text += character;
                    bytes += stray.stray, text += stray.text;
                }
                if (at == kLength) bytes += character, text += character;
                EXPECT_EQ(BytesToText({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}), text)
                    << "stray " << static_cast<int>(static_cast<unsigned char>(stray.stray)) << ", character of "
                    << character.size() << " bytes at " << at;
            }
        }
    }
}

TEST(BytesToText, TurnsEachLoneByteIntoExactlyOneCharacter) {
    // An int, since an eight-bit counter would wrap to 0 after 255 and never end the loop.
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        const SecretString text = BytesToText({&byte, 1});
        // Counts the bytes that are not of the form 10xxxxxx, one per UTF-8 character: 0x80
        // becomes E2 82 AC, of which only E2 counts.
        const auto leads = std::count_if(text.begin(), text.end(),
                                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        EXPECT_EQ(leads, 1) << "byte " << b;
    }
}

}  // namespace
}  // namespace vantrel

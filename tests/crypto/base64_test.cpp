/*
 * Checks Base64 coding against known pairs, round trips, a table of faults and a long text.
 * Base64Decode answers with a signed count, below zero for a refused text, while DecodeBase64
 * tells the fault, its offset and the decoded length apart. A call with capacity 0 measures: it
 * gives the length needed, and a second call with enough room then converts. Buffers filled with
 * '#' or 0xEE beforehand show a byte written past the capacity, or decoded bytes left from a text
 * that was refused.
 */
#include "crypto/base64.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/hex.h"

namespace vantrel::crypto {
namespace {

using vantrel::testing::AsBytes;

// RFC 4648, section 10.
const std::pair<std::string, std::string> kRfc4648[] = {
    {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},     {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(Base64Encode, MatchesRfc4648AndWritesNoTerminator) {
    for (const auto& [data, text] : kRfc4648) {
        // No output and capacity 0: the encoder only tells the length, 4 for the one byte "f".
        const auto needed = Base64Encode(nullptr, 0, AsBytes(data).data(), data.size());
        ASSERT_EQ(needed, static_cast<std::int64_t>(text.size())) << data;
        // One character more than the encoder is told of; a terminator written after the text
        // would replace this '#'.
        std::string out(text.size() + 1, '#');
        ASSERT_EQ(Base64Encode(out.data(), text.size(), AsBytes(data).data(), data.size()), needed);
        EXPECT_EQ(out, text + "#") << data;
    }
}

TEST(Base64Decode, MatchesRfc4648) {
    for (const auto& [data, text] : kRfc4648) {
        // A real address with capacity 0, so that measuring is asked for by the capacity and not
        // by a null pointer.
        std::uint8_t scratch = 0;
        const auto needed = Base64Decode(&scratch, 0, text.data(), text.size());
        ASSERT_EQ(needed, static_cast<std::int64_t>(data.size())) << text;
        // The empty text has passed once it measures 0; there is nothing to decode.
        if (needed == 0) continue;
        std::string out(data.size() + 1, '#');
        ASSERT_EQ(Base64Decode(reinterpret_cast<std::uint8_t*>(out.data()), data.size(), text.data(), text.size()),
                  needed);
        EXPECT_EQ(out, data + "#") << text;
    }
}

TEST(Base64, RoundTripsEveryLengthAroundTheGroupEdges) {
    // 1 to 4 cover each remainder of a division by 3, and so each form of padding. 48 bytes make
    // 64 characters and 3072 make 4096; one byte less or more puts the end just beside those
    // sizes.
    for (std::size_t length : {1u, 2u, 3u, 4u, 47u, 48u, 49u, 3071u, 3072u, 3073u, 10000u}) {
        std::vector<std::uint8_t> data(length);
        // 131 is odd, so 256 bytes in a row all differ (7, 138, 13, ...) and a group dropped or
        // put in the wrong place shows.
        for (std::size_t i = 0; i < length; ++i) data[i] = static_cast<std::uint8_t>(i * 131 + 7);
        std::string text(static_cast<std::size_t>(Base64Encode(nullptr, 0, data.data(), length)), '\0');
        ASSERT_GT(Base64Encode(text.data(), text.size(), data.data(), length), 0);
        // Once as it is, once wrapped at 76 columns with CR LF.
        std::string wrapped;
        // 76 characters are 19 whole groups, so these breaks fall between groups; the last line
        // gets one as well.
        for (std::size_t i = 0; i < text.size(); i += 76) wrapped += text.substr(i, 76) + "\r\n";
        for (const std::string& input : {text, wrapped}) {
            // The last byte is a guard outside the capacity passed below; it is taken off before
            // the comparison with data.
            std::vector<std::uint8_t> back(length + 1, 0xEE);
            ASSERT_EQ(Base64Decode(back.data(), length, input.data(), input.size()),
                      static_cast<std::int64_t>(length));
            EXPECT_EQ(back.back(), 0xEE) << "wrote past the capacity at length " << length;
            back.pop_back();
            EXPECT_EQ(back, data) << length;
        }
    }
}

// White space anywhere between groups, and faults after whole groups: a
// refused text leaves none of the groups before its fault decoded.
TEST(Base64Decode, TakesWhiteSpaceAndLeavesNothingOfARefusedText) {
    const std::pair<std::string, std::string> decodable[] = {
        {"    Zm9v", "foo"}, {"Zm9v    ", "foo"}, {"Zm9v\r\nZm9vYmE=", "foofooba"}, {"Zm9vZg==\n\n\n\n", "foof"},
    };
    for (const auto& [text, data] : decodable) {
        std::string out(data.size(), '#');
        EXPECT_EQ(Base64Decode(reinterpret_cast<std::uint8_t*>(out.data()), out.size(), text.data(), text.size()),
                  static_cast<std::int64_t>(data.size()))
            << text;
        EXPECT_EQ(out, data) << text;
    }
    // Each text begins with a whole group that decodes to "foo", and its fault comes later: '!' at
    // 8, data after the padding at 7, stray bits in the 'h' at 13. Sixteen characters give 12
    // bytes at most, so lack of room is not what refuses them.
    for (const std::string text : {"Zm9vZm9v!m9vZm9v", "Zm9vZm8=Zm9vZm9v", "Zm9vZm9vZm9vZh=="}) {
        std::string out(12, '#');
        EXPECT_LT(Base64Decode(reinterpret_cast<std::uint8_t*>(out.data()), out.size(), text.data(), text.size()), 0)
            << text;
        EXPECT_EQ(out.find("foo"), std::string::npos) << "half-decoded bytes left from " << text;
    }
}

struct Base64Case {
    const char* name;
    std::string text;
    Base64Fault fault;
    std::size_t offset;  // of the offending character; the decoded length when valid
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // its raw members.
    friend void PrintTo(const Base64Case& c, std::ostream* out) { *out << c.name; }
};
class DecodeBase64Cases : public ::testing::TestWithParam<Base64Case> {};

// The pass that measures and the pass that decodes find the same.
TEST_P(DecodeBase64Cases, FindTheFirstFaultOrTheLength) {
    const auto& c = GetParam();
    // Decoded bytes are fewer than the characters they come from, so the second call below cannot
    // fail for want of room.
    std::vector<std::uint8_t> out(c.text.size(), 0xEE);
    for (const Base64Decoding found : {DecodeBase64(nullptr, 0, c.text.data(), c.text.size()),
                                       DecodeBase64(out.data(), out.size(), c.text.data(), c.text.size())}) {
        EXPECT_EQ(found.fault, c.fault);
        if (c.fault == Base64Fault::None) {
            // For a valid text the table's offset column holds the decoded length: 4 for
            // "SpacesEverywhere", whose characters are Zm9vYg== without the spaces.
            EXPECT_EQ(found.length, c.offset);
        } else {
            EXPECT_EQ(found.offset, c.offset);
            EXPECT_EQ(found.length, 0u);
        }
    }
    if (c.fault != Base64Fault::None) {
        // The signed interface must refuse the same texts even when it is only measuring.
        std::uint8_t scratch = 0;
        EXPECT_LT(Base64Decode(&scratch, 0, c.text.data(), c.text.size()), 0);
    }
}

// Offsets count from 0 in the text as given, white space included. A bad character or misplaced
// padding is reported where it stands, data after padding at the first '=' of that padding (2 in
// "Zg==Zg=="), stray bits at the last character before the padding, and an incomplete group at the
// end of the text. The Nul case passes its length, as a C string would stop at the zero byte.
// Names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeBase64Cases,
    ::testing::Values(
        // White space anywhere is skipped.
        Base64Case{"Empty", "", Base64Fault::None, 0}, Base64Case{"OnlySpace", " \t\r\n", Base64Fault::None, 0},
        Base64Case{"TrailingCrLf", "Zm9v\r\n", Base64Fault::None, 3},
        Base64Case{"SpacesEverywhere", " Zm 9v Yg = = ", Base64Fault::None, 4},
        Base64Case{"PaddedThenLf", "Zm9vYmE=\n", Base64Fault::None, 5},
        // Characters outside the alphabet, the URL-safe ones included.
        Base64Case{"Exclamation", "Zm9v!", Base64Fault::BadCharacter, 4},
        Base64Case{"UrlSafeMinus", "Zm-v", Base64Fault::BadCharacter, 2},
        Base64Case{"UrlSafeUnderscore", "Zm_v", Base64Fault::BadCharacter, 2},
        Base64Case{"Nul", std::string("Zm\0v", 4), Base64Fault::BadCharacter, 2},
        Base64Case{"NonAscii", "Zm9v\xC3\xA9", Base64Fault::BadCharacter, 4},
        Base64Case{"VerticalTab", "Zm9v\v", Base64Fault::BadCharacter, 4},
        // Padding where a group cannot end, or too much of it.
        Base64Case{"OnlyPadding", "=", Base64Fault::MisplacedPadding, 0},
        Base64Case{"PaddingAfterOne", "Z===", Base64Fault::MisplacedPadding, 1},
        Base64Case{"PaddingAfterWholeGroup", "Zm9v=", Base64Fault::MisplacedPadding, 4},
        Base64Case{"PaddingTwiceAfterThree", "Zm8==", Base64Fault::MisplacedPadding, 4},
        Base64Case{"PaddingThrice", "Zg===", Base64Fault::MisplacedPadding, 4},
        // Data after the padding that ended a group: two texts run together.
        Base64Case{"TwoPaddedTexts", "Zg==Zg==", Base64Fault::DataAfterPadding, 2},
        Base64Case{"DataAfterPaddingAndSpace", "Zm8=\r\nZm9v", Base64Fault::DataAfterPadding, 3},
        // Lengths no encoder makes.
        Base64Case{"OneCharacter", "Z", Base64Fault::IncompleteGroup, 1},
        Base64Case{"ThreeCharacters", "Zm9", Base64Fault::IncompleteGroup, 3},
        Base64Case{"PaddingShort", "Zg=", Base64Fault::IncompleteGroup, 3},
        // Bits in the last character that no byte takes: two texts for one
        // byte. 'g' is 100000; each of its four low bits set in turn, then
        // each of the two that a group of three leaves ('8' is 111100).
        Base64Case{"StrayBit0OfOneByte", "Zh==", Base64Fault::StrayBits, 1},
        Base64Case{"StrayBit1OfOneByte", "Zi==", Base64Fault::StrayBits, 1},
        Base64Case{"StrayBit2OfOneByte", "Zk==", Base64Fault::StrayBits, 1},
        Base64Case{"StrayBit3OfOneByte", "Zo==", Base64Fault::StrayBits, 1},
        Base64Case{"NoStrayBitsOfOneByte", "Zg==", Base64Fault::None, 1},
        Base64Case{"StrayBit0OfTwoBytes", "Zm9=", Base64Fault::StrayBits, 2},
        Base64Case{"StrayBit1OfTwoBytes", "Zm+=", Base64Fault::StrayBits, 2},
        Base64Case{"NoStrayBitsOfTwoBytes", "Zm8=", Base64Fault::None, 2},
        Base64Case{"StrayBitsBeforeSpace", "Zh \n==", Base64Fault::StrayBits, 1}),
    [](const ::testing::TestParamInfo<Base64Case>& info) { return std::string(info.param.name); });

// A long text: a fault or white space deep inside is found where it stands,
// and a refused text leaves no decoded byte behind.
TEST(DecodeBase64, FindsFaultsAndSpaceDeepInALongText) {
    const std::string groups(200000, 'Q');  // "QQQQ" decodes to 41 04 10
    // 50000 groups give 150000 bytes; the one byte more is the guard.
    std::vector<std::uint8_t> out(groups.size() / 4 * 3 + 1, 0xEE);
    const auto decode = [&](const std::string& text) { return DecodeBase64(out.data(), out.size(), text.data(), text.size()); };

    const Base64Decoding whole = decode(groups);
    EXPECT_EQ(whole.fault, Base64Fault::None);
    EXPECT_EQ(whole.length, groups.size() / 4 * 3);
    EXPECT_EQ(out[out.size() - 1], 0xEE) << "wrote past the decoded bytes";

    std::vector<std::uint8_t> expected;
    for (std::size_t i = 0; i < whole.length / 3; ++i) expected.insert(expected.end(), {0x41, 0x04, 0x10});
    std::string spaced = groups;
    // 150001 is 4 * 37500 + 1, so the line break splits a group after its first character.
    spaced.insert(150001, "\r\n");
    // Clears the bytes of the first decoding, which would otherwise make the comparison below pass
    // by themselves; the guard stays.
    std::fill(out.begin(), out.end() - 1, 0);
    EXPECT_EQ(decode(spaced).length, groups.size() / 4 * 3);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()));

    std::string faulty = groups;
    // The second character of its group, with 37500 whole groups before it that could already have
    // been decoded.
    faulty[150001] = '*';
    std::fill(out.begin(), out.end(), 0xEE);
    const Base64Decoding refused = decode(faulty);
    EXPECT_EQ(refused.fault, Base64Fault::BadCharacter);
    EXPECT_EQ(refused.offset, 150001u);
    // 0x41 begins each decoded group and differs from the 0xEE fill, so a single group left behind
    // is counted.
    EXPECT_EQ(std::count(out.begin(), out.end() - 1, 0x41), 0) << "decoded bytes left behind";
}

TEST(DecodeBase64, RefusesAnOutputTooSmallForTheText) {
    // Decodes to the 6 bytes of "foobar", one more than the room given below; the second input has
    // a line break between its two groups.
    const std::string text = "Zm9vYmFy";
    for (const std::string& input : {text, text.substr(0, 4) + "\n" + text.substr(4)}) {
        std::vector<std::uint8_t> out(5, 0xEE);
        EXPECT_EQ(DecodeBase64(out.data(), out.size(), input.data(), input.size()).fault, Base64Fault::OutputTooSmall);
        // The first group, "foo", would fit in the 5 bytes, yet none of it may stay.
        EXPECT_EQ(std::count_if(out.begin(), out.end(), [](std::uint8_t b) { return b == 'f' || b == 'o'; }), 0);
    }
}

}  // namespace
}  // namespace vantrel::crypto

#include "crypto/base64.h"

#include <gtest/gtest.h>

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
        const auto needed = Base64Encode(nullptr, 0, AsBytes(data).data(), data.size());
        ASSERT_EQ(needed, static_cast<std::int64_t>(text.size())) << data;
        std::string out(text.size() + 1, '#');
        ASSERT_EQ(Base64Encode(out.data(), text.size(), AsBytes(data).data(), data.size()), needed);
        EXPECT_EQ(out, text + "#") << data;
    }
}

TEST(Base64Decode, MatchesRfc4648) {
    for (const auto& [data, text] : kRfc4648) {
        std::uint8_t scratch = 0;
        const auto needed = Base64Decode(&scratch, 0, text.data(), text.size());
        ASSERT_EQ(needed, static_cast<std::int64_t>(data.size())) << text;
        if (needed == 0) continue;
        std::string out(data.size() + 1, '#');
        ASSERT_EQ(Base64Decode(reinterpret_cast<std::uint8_t*>(out.data()), data.size(), text.data(), text.size()),
                  needed);
        EXPECT_EQ(out, data + "#") << text;
    }
}

TEST(Base64, RoundTripsEveryLengthAroundTheGroupAndChunkEdges) {
    for (std::size_t length : {1u, 2u, 3u, 4u, 47u, 48u, 49u, 3071u, 3072u, 3073u, 10000u}) {
        std::vector<std::uint8_t> data(length);
        for (std::size_t i = 0; i < length; ++i) data[i] = static_cast<std::uint8_t>(i * 131 + 7);
        std::string text(static_cast<std::size_t>(Base64Encode(nullptr, 0, data.data(), length)), '\0');
        ASSERT_GT(Base64Encode(text.data(), text.size(), data.data(), length), 0);
        // Once as it is, once wrapped at 76 columns with CR LF.
        std::string wrapped;
        for (std::size_t i = 0; i < text.size(); i += 76) wrapped += text.substr(i, 76) + "\r\n";
        for (const std::string& input : {text, wrapped}) {
            std::vector<std::uint8_t> back(length + 1, 0xEE);
            ASSERT_EQ(Base64Decode(back.data(), length, input.data(), input.size()),
                      static_cast<std::int64_t>(length));
            EXPECT_EQ(back.back(), 0xEE) << "wrote past the capacity at length " << length;
            back.pop_back();
            EXPECT_EQ(back, data) << length;
        }
    }
}

// Text without white space decodes in one pass, which anything else leaves
// for the careful one: white space or faults where the two meet.
TEST(Base64Decode, TakesWhiteSpaceAndFaultsInWholeGroupsTheCarefulWay) {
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
    for (const std::string text : {"Zm9vZm9v!m9vZm9v", "Zm9vZm8=Zm9vZm9v", "Zm9vZm9vZm9vZh=="}) {
        std::string out(12, '#');
        EXPECT_LT(Base64Decode(reinterpret_cast<std::uint8_t*>(out.data()), out.size(), text.data(), text.size()), 0)
            << text;
        EXPECT_EQ(out.find("foo"), std::string::npos) << "half-decoded bytes left from " << text;
    }
}

struct Base64Case {
    std::string text;
    Base64Fault fault;
    std::size_t offset;  // of the offending character; the decoded length when valid
};
class CheckBase64Cases : public ::testing::TestWithParam<Base64Case> {};

TEST_P(CheckBase64Cases, FindTheFirstFault) {
    const auto& c = GetParam();
    const Base64Check check = CheckBase64(c.text.data(), c.text.size());
    EXPECT_EQ(check.fault, c.fault);
    if (c.fault == Base64Fault::None) {
        EXPECT_EQ(check.decodedLength, static_cast<std::int64_t>(c.offset));
    } else {
        EXPECT_EQ(check.offset, c.offset);
        std::uint8_t scratch = 0;
        EXPECT_LT(Base64Decode(&scratch, 0, c.text.data(), c.text.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckBase64Cases,
    ::testing::Values(
        // White space anywhere is skipped.
        Base64Case{"", Base64Fault::None, 0}, Base64Case{" \t\r\n", Base64Fault::None, 0},
        Base64Case{"Zm9v\r\n", Base64Fault::None, 3}, Base64Case{" Zm 9v Yg = = ", Base64Fault::None, 4},
        Base64Case{"Zm9vYmE=\n", Base64Fault::None, 5},
        // Characters outside the alphabet, the URL-safe ones included.
        Base64Case{"Zm9v!", Base64Fault::BadCharacter, 4}, Base64Case{"Zm-v", Base64Fault::BadCharacter, 2},
        Base64Case{"Zm_v", Base64Fault::BadCharacter, 2}, Base64Case{std::string("Zm\0v", 4), Base64Fault::BadCharacter, 2},
        Base64Case{"Zm9v\xC3\xA9", Base64Fault::BadCharacter, 4}, Base64Case{"Zm9v\v", Base64Fault::BadCharacter, 4},
        // Padding where a group cannot end, too much of it, or data after it.
        Base64Case{"=", Base64Fault::MisplacedPadding, 0}, Base64Case{"Z===", Base64Fault::MisplacedPadding, 1},
        Base64Case{"Zm9v=", Base64Fault::MisplacedPadding, 4}, Base64Case{"Zm8==", Base64Fault::MisplacedPadding, 4},
        Base64Case{"Zg==Zg==", Base64Fault::MisplacedPadding, 2}, Base64Case{"Zg===", Base64Fault::MisplacedPadding, 4},
        // Lengths no encoder makes.
        Base64Case{"Z", Base64Fault::IncompleteGroup, 1}, Base64Case{"Zm9", Base64Fault::IncompleteGroup, 3},
        Base64Case{"Zg=", Base64Fault::IncompleteGroup, 3},
        // Bits in the last character that no byte takes: two texts for one byte.
        Base64Case{"Zh==", Base64Fault::StrayBits, 1}, Base64Case{"Zm9=", Base64Fault::StrayBits, 2},
        Base64Case{"Zh \n==", Base64Fault::StrayBits, 1}));

}  // namespace
}  // namespace vantrel::crypto

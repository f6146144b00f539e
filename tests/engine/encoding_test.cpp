#include "engine/encoding.h"

#include <gtest/gtest.h>

#include "support/hex.h"

namespace vantrel::basTessarine {
namespace {

using testing::FromHex;

TEST(BytesToHex, GivesTwoLowerCaseDigitsPerByte) {
    EXPECT_EQ(BytesToHex({}), "");
    EXPECT_EQ(BytesToHex(FromHex("000102030405060708090a0b0c0d0eff")), "000102030405060708090a0b0c0d0eff");
}

TEST(BytesToBase64, IsOneLineWithPadding) {
    EXPECT_EQ(BytesToBase64({}), "");
    const std::vector<std::uint8_t> bytes(32, 0xFB);
    const std::string text = BytesToBase64(bytes);
    EXPECT_EQ(text.size(), 44u);
    EXPECT_EQ(text.back(), '=');
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
}

TEST(Base64ToBytes, GivesBackWhatWasEncodedAndNothingForBadText) {
    const auto bytes = FromHex("00ff7f8001fe");
    const ByteBuffer back = Base64ToBytes(BytesToBase64(bytes));
    EXPECT_EQ(std::vector<std::uint8_t>(back.begin(), back.end()), bytes);
    EXPECT_TRUE(Base64ToBytes("").empty());
    EXPECT_TRUE(Base64ToBytes("not base64!").empty());
    EXPECT_TRUE(Base64ToBytes("AAA").empty());
}

// The reason for the fault that Base64ToBytes found.
std::string DescribeBase64Fault(std::string_view text) {
    crypto::Base64Decoding decoding;
    EXPECT_TRUE(Base64ToBytes(text, decoding).empty() || decoding.fault == crypto::Base64Fault::None);
    return basTessarine::DescribeBase64Fault(text, decoding);
}

TEST(DescribeBase64Fault, NamesTheCharacterAndItsPosition) {
    EXPECT_EQ(DescribeBase64Fault("Zm9v\r\nYmFy"), "");
    EXPECT_EQ(DescribeBase64Fault("Zm9v!"),
              "it is not Base64: the character '!' at position 5 is not in the Base64 alphabet");
    // Positions count characters, not bytes.
    EXPECT_EQ(DescribeBase64Fault("\xC3\xA9\xC3\xA9Zm9v"),
              "it is not Base64: the character '\xC3\xA9' (U+00E9) at position 1 is not in the Base64 alphabet");
    EXPECT_EQ(DescribeBase64Fault("Zm\xE2\x82\xAC"),
              "it is not Base64: the character '\xE2\x82\xAC' (U+20AC) at position 3 is not in the Base64 alphabet");
    EXPECT_EQ(DescribeBase64Fault(std::string("Zm\0v", 4)),
              "it is not Base64: the character U+0000 at position 3 is not in the Base64 alphabet");
    // A byte that starts no valid UTF-8 sequence is named alone, so that the
    // message stays valid UTF-8 and the characters after it are not swallowed.
    EXPECT_EQ(DescribeBase64Fault("Zm\xFA" "cHBw"),
              "it is not Base64: the byte 0xFA at position 3 is not in the Base64 alphabet");
    EXPECT_EQ(DescribeBase64Fault("Zm\xED\xA0\x80"),
              "it is not Base64: the byte 0xED at position 3 is not in the Base64 alphabet");
    EXPECT_EQ(DescribeBase64Fault("Zm9v=Zm9v"),
              "it is not Base64: the padding '=' at position 5 stands where no group of four can end");
    EXPECT_EQ(DescribeBase64Fault("Zm8=Zm9v"),
              "it is not Base64: more text follows the padding '=' at position 4, which ends the text");
    EXPECT_EQ(DescribeBase64Fault("Zm9vY"),
              "it is not Base64: it ends inside a group of four characters, as if cut short");
    EXPECT_EQ(DescribeBase64Fault("Zh=="),
              "it is not Base64: the character 'h' at position 2 before the padding carries bits that no byte uses");
}

}  // namespace
}  // namespace vantrel::basTessarine

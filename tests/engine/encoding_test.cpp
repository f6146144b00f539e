/*
 * Pins the hex and Base64 conversions: the exact form of the output, the round trip, and how bad
 * text is reported. Refused text gives an empty buffer, and an optional Base64Decoding receives
 * the cause.
 */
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
    // 32 bytes make ten groups of three and two bytes over, so 11 groups of 4 characters, the last
    // with one '='.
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

TEST(Base64ToBytes, TellsTheFaultAndWhereItStands) {
    crypto::Base64Decoding decoding;
    EXPECT_TRUE(Base64ToBytes("Zm9v\r\nYm!y", &decoding).empty());
    EXPECT_EQ(decoding.fault, crypto::Base64Fault::BadCharacter);
    // The offset counts the skipped line break too: four letters, CR, LF, then "Ym" put '!' at 8.
    EXPECT_EQ(decoding.offset, 8u);
    // Reusing the same struct shows that a successful call clears the earlier fault.
    EXPECT_EQ(Base64ToBytes("Zm9v\r\nYmFy", &decoding).size(), 6u);
    EXPECT_EQ(decoding.fault, crypto::Base64Fault::None);
}

}  // namespace
}  // namespace vantrel::basTessarine

/*
 * Checks the engine's hex and Base64 helpers, which return whole strings or buffers where the
 * crypto functions fill storage with a given capacity. Base64ToBytes is tried in its three forms:
 * returning a buffer, also reporting the fault, and writing into the caller's storage.
 */
#include "engine/encoding.h"

#include <gtest/gtest.h>

#include <array>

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
    // 32 bytes are ten groups of 3 and 2 bytes over, hence 11 * 4 = 44 characters with one '=' at
    // the end.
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
    // Empty text and refused text both give an empty buffer; a caller who must tell them apart
    // needs the decoding argument.
    EXPECT_TRUE(Base64ToBytes("").empty());
    EXPECT_TRUE(Base64ToBytes("not base64!").empty());
    EXPECT_TRUE(Base64ToBytes("AAA").empty());
}

TEST(Base64ToBytes, TellsTheFaultAndWhereItStands) {
    crypto::Base64Decoding decoding;
    // The offset counts the skipped CR LF too: '!' is the seventh character that is not white
    // space, but stands at index 8.
    EXPECT_TRUE(Base64ToBytes("Zm9v\r\nYm!y", &decoding).empty());
    EXPECT_EQ(decoding.fault, crypto::Base64Fault::BadCharacter);
    EXPECT_EQ(decoding.offset, 8u);
    // The same decoding object is used again, so the earlier fault must be replaced by None.
    EXPECT_EQ(Base64ToBytes("Zm9v\r\nYmFy", &decoding).size(), 6u);
    EXPECT_EQ(decoding.fault, crypto::Base64Fault::None);
}

// Decryption's form: one call into the caller's storage, which keeps no
// decoded byte when the text is refused, after some of it was decoded too.
TEST(Base64ToBytes, DecodesIntoTheCallersStorageOrLeavesNothingThere) {
    std::array<std::uint8_t, 8> out;
    out.fill(0xEE);
    ASSERT_EQ(Base64ToBytes("Zm9v\r\nYmE=", out), 5u);
    EXPECT_EQ(std::string(out.begin(), out.begin() + 5), "fooba");
    EXPECT_EQ(out[5], 0xEE);
    const struct {
        const char* text;
        std::size_t room;
    } refused[] = {{"Zm9vYmFy", 5}, {"Zm9vYmFy!", 8}, {"Zm9vYmF", 8}, {"Zm9vYmFy", 0}};
    for (const auto& r : refused) {
        out.fill(0xEE);
        EXPECT_EQ(Base64ToBytes(r.text, std::span(out).first(r.room)), 0u) << r.text;
        // A byte may be untouched or wiped to zero; the whole array is checked, beyond the room
        // given as well.
        for (const std::uint8_t byte : out) EXPECT_TRUE(byte == 0xEE || byte == 0) << r.text;
    }
}

}  // namespace
}  // namespace vantrel::basTessarine

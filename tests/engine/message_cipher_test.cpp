#include "engine/message_cipher.h"

#include <gtest/gtest.h>

#include <string>

#include "crypto/crypto_service.h"
#include "engine/encoding.h"
#include "engine/refusal_reason.h"
#include "engine/text_bytes.h"
#include "support/hex.h"

namespace vantrel {
namespace {

using testing::FromHex;
using testing::ToHex;

constexpr KeyDerivationMethod kMethods[] = {KeyDerivationMethod::Simple, KeyDerivationMethod::PBKDF1,
                                            KeyDerivationMethod::PBKDF2};

std::string MessageOfLength(std::size_t length) {
    std::string message(length, '\0');
    for (std::size_t i = 0; i < length; ++i) message[i] = static_cast<char>('a' + i % 26);
    return message;
}

class MessageRoundTrip : public ::testing::TestWithParam<std::tuple<KeyDerivationMethod, std::size_t>> {};

TEST_P(MessageRoundTrip, DecryptsToTheMessageWithTheSameKeyAndExactLayout) {
    const auto [method, length] = GetParam();
    const std::string message = MessageOfLength(length);
    const EncryptResult sealed = EncryptMessage(message, "pass word", method);

    // Layout: the IV, then whole blocks of ciphertext of n + p bytes.
    const ByteBuffer decoded = basTessarine::Base64ToBytes(sealed.messageBase64);
    const std::size_t padded = (length / 16 + 1) * 16;
    ASSERT_EQ(decoded.size(), 16 + padded);
    EXPECT_EQ(sealed.messageBase64.size(), (16 + padded + 2) / 3 * 4);
    EXPECT_EQ(ToHex({decoded.data(), 16}), sealed.ivHex);
    EXPECT_EQ(sealed.keyHex.size(), 32u);

    // The ciphertext really is AES-128-CBC of the PKCS #7 padded message
    // under the shown key and IV.
    std::vector<std::uint8_t> plain(padded);
    const auto key = FromHex(sealed.keyHex);
    ASSERT_EQ(crypto::Aes128Cbc(plain.data(), decoded.data() + 16, padded, key.data(), false, "CBC", decoded.data()), 0);
    const std::size_t p = padded - length;
    EXPECT_EQ(std::string(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(length)), message);
    EXPECT_EQ(std::vector<std::uint8_t>(plain.begin() + static_cast<std::ptrdiff_t>(length), plain.end()),
              std::vector<std::uint8_t>(p, static_cast<std::uint8_t>(p)));

    const DecryptResult opened = DecryptMessage(sealed.messageBase64, "pass word", method);
    EXPECT_FALSE(opened.failure);
    EXPECT_TRUE(opened.padByteValid);
    EXPECT_EQ(opened.keyHex, sealed.keyHex);
    EXPECT_EQ(opened.plaintext, message);
}

std::string NameRoundTrip(const ::testing::TestParamInfo<MessageRoundTrip::ParamType>& info) {
    static const char* const kNames[] = {"Simple", "PBKDF1", "PBKDF2"};
    return std::string(kNames[static_cast<int>(std::get<0>(info.param))]) + "_" +
           std::to_string(std::get<1>(info.param)) + (std::get<1>(info.param) == 1 ? "byte" : "bytes");
}

INSTANTIATE_TEST_SUITE_P(MethodsAndLengths, MessageRoundTrip,
                         ::testing::Combine(::testing::ValuesIn(kMethods),
                                            // Around the block's edges, and long ones.
                                            ::testing::Values(0, 1, 15, 16, 17, 31, 32, 98271, 1000003)),
                         NameRoundTrip);

TEST(EncryptMessage, EmptyMessageAndPasswordGiveOneBlockOfPadding) {
    const EncryptResult sealed = EncryptMessage("", "", KeyDerivationMethod::Simple);
    EXPECT_EQ(sealed.keyHex, std::string(32, '0'));
    EXPECT_EQ(sealed.ivHex.size(), 32u);
    EXPECT_EQ(sealed.messageBase64.size(), 44u);
    const DecryptResult opened = DecryptMessage(sealed.messageBase64, "", KeyDerivationMethod::Simple);
    EXPECT_TRUE(opened.padByteValid);
    EXPECT_EQ(opened.plaintext, "");
}

// An empty view has no storage at all: no call may hand its null pointer on.
TEST(MessageCipher, TakesEmptyViewsAsEmptyTexts) {
    for (const auto method : kMethods) {
        const EncryptResult sealed = EncryptMessage(std::string_view{}, std::string_view{}, method);
        ASSERT_FALSE(sealed.failure);
        EXPECT_EQ(sealed.messageBase64.size(), 44u);
        const DecryptResult opened = DecryptMessage(sealed.messageBase64, std::string_view{}, method);
        EXPECT_TRUE(opened.padByteValid);
        EXPECT_EQ(opened.plaintext, "");
        EXPECT_EQ(opened.keyHex, sealed.keyHex);
        EXPECT_TRUE(DecryptMessage(std::string_view{}, std::string_view{}, method).failure);
    }
}

TEST(EncryptMessage, DrawsAFreshIvEveryTime) {
    for (const auto method : kMethods) {
        const EncryptResult a = EncryptMessage("same", "same", method);
        const EncryptResult b = EncryptMessage("same", "same", method);
        EXPECT_NE(a.ivHex, b.ivHex);
        EXPECT_NE(a.messageBase64, b.messageBase64);
        // Only the Simple key ignores the IV.
        EXPECT_EQ(a.keyHex == b.keyHex, method == KeyDerivationMethod::Simple);
    }
}

TEST(MessageCipher, CarriesUnicodeLineBreaksAndNulUnchanged) {
    const std::string message("Gr\xC3\xBC\xC3\x9F" "e\r\n\xE2\x82\xAC 5\0tail\r\n", 19);
    const std::string password = "p\xC3\xA4ss \xF0\x9F\x94\x91";
    for (const auto method : kMethods) {
        const DecryptResult opened = DecryptMessage(EncryptMessage(message, password, method).messageBase64, password, method);
        EXPECT_EQ(opened.plaintext, message);
    }
}

// A decrypted text of valid UTF-8 is taken as it is; a byte anywhere that
// is not UTF-8 makes the whole text go through the conversion instead.
TEST(DecryptMessage, GivesTheTextOfEveryLengthAndByte) {
    const auto withAt = [](std::size_t at, std::string_view bytes) {
        std::string message = MessageOfLength(140'000);
        message.replace(at, bytes.size(), bytes);
        return message;
    };
    const std::string messages[] = {
        withAt(65'535, "\xC3\xA9"),          // an accented letter
        withAt(65'534, "\xF0\x9F\x94\x91"),  // a 4-byte character
        withAt(131'071, "\xE2\x82\xAC"),     // the euro sign
        withAt(10, "\xE9"),                  // a stray byte near the start
        withAt(70'000, "\xE9\x80"),          // stray bytes further on
        withAt(139'999, "\xC3"),             // a character cut short at the end
        MessageOfLength(65'536), MessageOfLength(65'537),
    };
    for (const std::string& message : messages) {
        const DecryptResult opened =
            DecryptMessage(EncryptMessage(message, "pw", KeyDerivationMethod::Simple).messageBase64, "pw",
                           KeyDerivationMethod::Simple);
        ASSERT_FALSE(opened.failure);
        const SecretString expected =
            BytesToText({reinterpret_cast<const std::uint8_t*>(message.data()), message.size()});
        EXPECT_EQ(opened.plaintext, expected) << "message of " << message.size() << " bytes";
    }
}

// A long text, wrapped, with blanks around or inside it, or with a fault
// anywhere: what it decrypts to, and why it is refused, is what the
// decoding of the whole gives.
TEST(DecryptMessage, ReadsAndRefusesLongTextsAsTheWholeTextDecodes) {
    const std::string message = MessageOfLength(200'000);
    const std::string sealed = EncryptMessage(message, "pw", KeyDerivationMethod::Simple).messageBase64;
    ASSERT_EQ(sealed.substr(sealed.size() - 2), "==");
    const auto with = [&](std::size_t at, std::size_t count, std::string_view by) {
        return std::string(sealed).replace(at, count, by);
    };
    std::string wrapped;
    for (std::size_t i = 0; i < sealed.size(); i += 76) wrapped += sealed.substr(i, 76) + "\r\n";

    std::string lines;
    while (lines.size() < 1'000'000) lines += "\r\n";
    for (const std::string& text : {wrapped, with(100, 0, "\r\n\r\n"), with(70'001, 0, " "),
                                    std::string(1'000'000, ' ') + sealed + lines})
        EXPECT_EQ(DecryptMessage(text, "pw", KeyDerivationMethod::Simple).plaintext, message);
    const std::string refused[] = {
        with(70'000, 1, "!"),                            // a bad character deep inside
        with(10, 0, " ") + "!",                          // white space first, the fault at the end
        with(100, 0, std::string("\x01\x02\x03\x04")),   // control characters
        with(70'000, 0, std::string(1, '\0')),           // a NUL
        with(65'530, 2, "=="),                           // padding inside
        with(131'072, 0, "===="),                        // padding at a group's start
        sealed + "A",                                    // a group left incomplete
        sealed.substr(0, sealed.size() - 3),             // cut short
        with(sealed.size() - 3, 1, "B"),                 // stray bits before the padding
        sealed.substr(0, 65'536) + "\xC3\xA9" + sealed.substr(65'536),  // a letter beyond ASCII
    };
    for (const std::string& text : refused) {
        crypto::Base64Decoding decoding;
        EXPECT_TRUE(basTessarine::Base64ToBytes(text, &decoding).empty());
        ASSERT_NE(decoding.fault, crypto::Base64Fault::None);
        const DecryptResult opened = DecryptMessage(text, "pw", KeyDerivationMethod::Simple);
        ASSERT_TRUE(opened.failure);
        EXPECT_EQ(opened.failure->refusal, DescribeRefusedMessage(text, decoding, 0));
        EXPECT_TRUE(opened.plaintext.empty());
        EXPECT_TRUE(opened.keyHex.empty());
    }
}

TEST(DecryptMessage, ReadsWrappedAndPastedText) {
    const EncryptResult sealed = EncryptMessage(MessageOfLength(100), "pw", KeyDerivationMethod::PBKDF2);
    std::string wrapped = "  ";
    for (std::size_t i = 0; i < sealed.messageBase64.size(); i += 64) wrapped += sealed.messageBase64.substr(i, 64) + "\n";
    const DecryptResult opened = DecryptMessage(wrapped + "\r\n", "pw", KeyDerivationMethod::PBKDF2);
    EXPECT_FALSE(opened.failure);
    EXPECT_EQ(opened.plaintext, MessageOfLength(100));
}

TEST(DecryptMessage, UnderAnotherMethodGivesAnotherKey) {
    const EncryptResult sealed = EncryptMessage(MessageOfLength(40), "pw", KeyDerivationMethod::PBKDF1);
    const DecryptResult opened = DecryptMessage(sealed.messageBase64, "pw", KeyDerivationMethod::PBKDF2);
    EXPECT_FALSE(opened.failure);
    EXPECT_NE(opened.keyHex, sealed.keyHex);
    EXPECT_NE(opened.plaintext, MessageOfLength(40));
}

// Messages made by hand with a chosen last block, to pin the padding rule.
std::string SealWithSimpleKey(const std::vector<std::uint8_t>& padded, const std::string& password) {
    const auto iv = FromHex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
    std::vector<std::uint8_t> key(16);
    std::copy(password.begin(), password.end(), key.begin());
    std::vector<std::uint8_t> sealed(iv);
    sealed.resize(16 + padded.size());
    EXPECT_EQ(crypto::Aes128Cbc(sealed.data() + 16, padded.data(), padded.size(), key.data(), true, "CBC", iv.data()), 0);
    return basTessarine::BytesToBase64(sealed);
}

struct PaddingCase {
    std::string lastBlockHex;
    bool valid;
    std::size_t keptBytes;  // bytes of text from the 32 decrypted
    const char* why;
};

TEST(DecryptMessage, TakesOnlyALastByteAbove16AsBadPadding) {
    const PaddingCase cases[] = {
        {"41414141414141414141414141414100", true, 32, "0 removes nothing"},
        {"41414141414141414141414141414101", true, 31, "1 removes one byte"},
        {"10101010101010101010101010101010", true, 16, "16 removes the whole block"},
        {"41414141414141414141414141414110", true, 16, "other pad bytes are not compared"},
        {"41414141414141414141414141414103", true, 29, "mismatched pad bytes still removed"},
        {"41414141414141414141414141414111", false, 32, "17 is bad and keeps every byte"},
        {"414141414141414141414141414141ff", false, 33, "255 is bad and keeps every byte (y diaeresis in two)"},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> padded(16, 'B');
        const auto last = FromHex(c.lastBlockHex);
        padded.insert(padded.end(), last.begin(), last.end());
        const DecryptResult opened = DecryptMessage(SealWithSimpleKey(padded, "key"), "key", KeyDerivationMethod::Simple);
        EXPECT_FALSE(opened.failure) << c.why;
        EXPECT_EQ(opened.padByteValid, c.valid) << c.why;
        ASSERT_EQ(opened.plaintext.size(), c.keptBytes) << c.why;
        EXPECT_EQ(opened.plaintext.substr(0, 16), std::string(16, 'B')) << c.why;
    }
    // The padding's removal cuts a character in two: its first bytes are
    // then stray, each read as Windows-1252.
    std::vector<std::uint8_t> cut(16, 'B');
    for (const int byte : {0x61, 0x62, 0xF0, 0x9F, 0x98, 0x80}) cut.push_back(static_cast<std::uint8_t>(byte));
    cut.resize(32, 0x0C);
    const DecryptResult opened = DecryptMessage(SealWithSimpleKey(cut, "k"), "k", KeyDerivationMethod::Simple);
    EXPECT_EQ(opened.plaintext, std::string(16, 'B') + "ab\xC3\xB0\xC5\xB8");
    // A bad last byte above 0x7F shows as text too, read as Windows-1252.
    std::vector<std::uint8_t> padded(31, 'C');
    padded.push_back(0xE9);
    EXPECT_EQ(DecryptMessage(SealWithSimpleKey(padded, "k"), "k", KeyDerivationMethod::Simple).plaintext,
              std::string(31, 'C') + "\xC3\xA9");
}

// The wording of each reason is pinned in refusal_reason_test.cpp; here, the
// shape of the failure for texts that come close to a message.
TEST(DecryptMessage, RefusesTextThatIsNotAnEncryptedMessage) {
    auto base64OfLength = [](std::size_t n) { return basTessarine::BytesToBase64(std::vector<std::uint8_t>(n, 7)); };
    const std::string message48 = EncryptMessage(MessageOfLength(20), "pw", KeyDerivationMethod::PBKDF2).messageBase64;
    ASSERT_EQ(message48.size(), 64u);
    const std::string texts[] = {
        "", "\r\n", "Hello, world", base64OfLength(16), base64OfLength(31), base64OfLength(33), base64OfLength(40),
        '"' + message48 + '"', message48.substr(0, 62), message48 + "=", message48.substr(0, 60),
        base64OfLength(31).substr(0, 41) + "x==",
    };
    for (const auto& text : texts) {
        const DecryptResult r = DecryptMessage(text, "pw", KeyDerivationMethod::PBKDF2);
        ASSERT_TRUE(r.failure) << text;
        EXPECT_EQ(r.failure->title, "Decrypt");
        EXPECT_EQ(r.failure->severity, ErrorSeverity::Error);
        EXPECT_EQ(r.failure->kind, FailureKind::NotAnEncryptedMessage) << text;
        EXPECT_FALSE(r.padByteValid) << text;
        EXPECT_EQ(r.keyHex, "") << text;
        EXPECT_EQ(r.plaintext, "") << text;
    }
}

}  // namespace
}  // namespace vantrel

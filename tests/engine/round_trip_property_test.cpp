// Thousands of random round trips: whatever the text, the password and the
// method, decryption gives back exactly what was encrypted. Run under the
// sanitizer build too, where any stray read or write fails it.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/encoding.h"
#include "engine/message_cipher.h"

namespace vantrel {
namespace {

// Valid UTF-8 of exactly `length` bytes, mixing ASCII (CR LF and NUL among
// it) with characters of two, three and four bytes.
std::string RandomText(std::mt19937_64& random, std::size_t length) {
    std::string text;
    while (text.size() < length) {
        const std::size_t room = length - text.size();
        const std::size_t width = std::min<std::size_t>(room, 1 + random() % 4);
        char32_t c = 0;
        if (width == 1) c = static_cast<char32_t>(random() % 0x80);
        if (width == 2) c = static_cast<char32_t>(0x80 + random() % (0x800 - 0x80));
        if (width == 3) {
            do c = static_cast<char32_t>(0x800 + random() % (0x10000 - 0x800));
            while (c >= 0xD800 && c <= 0xDFFF);
        }
        if (width == 4) c = static_cast<char32_t>(0x10000 + random() % (0x110000 - 0x10000));
        if (width == 1) {
            text += static_cast<char>(c);
        } else {
            const unsigned lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
            text += static_cast<char>(lead[width] | (c >> (6 * (width - 1))));
            for (std::size_t i = width - 1; i-- > 0;) text += static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3F));
        }
    }
    return text;
}

TEST(MessageCipherProperty, RandomTextsPasswordsAndMethodsRoundTrip) {
    constexpr std::uint64_t kSeed = 0x7a3c5e91d2b4f608;
    constexpr int kTripsPerMethod = 1000;
    std::mt19937_64 random(kSeed);
    for (const auto method : {KeyDerivationMethod::Simple, KeyDerivationMethod::PBKDF1, KeyDerivationMethod::PBKDF2}) {
        for (int trip = 0; trip < kTripsPerMethod; ++trip) {
            const std::size_t length = random() % 4097;
            const std::string message = RandomText(random, length);
            const std::string password = RandomText(random, random() % 41);
            const std::string where = "seed " + std::to_string(kSeed) + ", method " +
                                      std::to_string(static_cast<int>(method)) + ", trip " + std::to_string(trip);

            const EncryptResult sealed = EncryptMessage(message, password, method);
            ASSERT_EQ(basTessarine::Base64ToBytes(sealed.messageBase64).size(), 16 + (length / 16 + 1) * 16) << where;
            const DecryptResult opened = DecryptMessage(sealed.messageBase64, password, method);
            ASSERT_FALSE(opened.failure) << where;
            ASSERT_TRUE(opened.padByteValid) << where;
            ASSERT_EQ(opened.keyHex, sealed.keyHex) << where;
            ASSERT_EQ(opened.plaintext, message) << where;
        }
    }
}

}  // namespace
}  // namespace vantrel

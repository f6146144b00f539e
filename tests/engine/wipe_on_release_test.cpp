// Looks into every block freed while a call runs, from whichever allocator
// (the C heap under operator new, OpenSSL and the rest: tests/support/
// freed_blocks.cpp replaces malloc for this executable), for the secrets the
// call held: the password, the message, the padded message and the derived key.
#include <openssl/crypto.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/wiping_storage.h"
#include "engine/message_cipher.h"
#include "support/freed_blocks.h"
#include "support/hex.h"

namespace vantrel {
namespace {

// Long and distinctive, so that no chance match can happen.
constexpr std::string_view kPasswordMarker = "pw-MARKER-7f3a9c1e5b2d8e4f-pw";
constexpr std::string_view kMessageMarker = "msg-MARKER-c41d9e7a2b6f0835-msg";

using testing::FreedBlocks;

TEST(Residue, OpenSslsOwnAllocationsPassThroughTheJournal) {
    FreedBlocks freed;
    void* block = OPENSSL_malloc(kMessageMarker.size());
    std::memcpy(block, kMessageMarker.data(), kMessageMarker.size());
    OPENSSL_free(block);
    freed.Stop();
    EXPECT_TRUE(freed.Hold(kMessageMarker));
}

template <typename Buffer>
void FillGrowAndDrop() {
    Buffer buffer;
    for (const char c : kMessageMarker) buffer.push_back(static_cast<std::uint8_t>(c));
    for (int i = 0; i < 5000; ++i) buffer.push_back(0);  // several reallocations
    buffer.resize(10);
    buffer.shrink_to_fit();
}

TEST(Residue, TheJournalSeesWhatAPlainVectorLeavesBehind) {
    FreedBlocks freed;
    FillGrowAndDrop<std::vector<std::uint8_t>>();
    freed.Stop();
    EXPECT_TRUE(freed.Hold(kMessageMarker));
}

TEST(Residue, ByteBufferLeavesNothingOnGrowthShrinkOrRelease) {
    FreedBlocks freed;
    FillGrowAndDrop<ByteBuffer>();
    freed.Stop();
    EXPECT_FALSE(freed.Hold(kMessageMarker));
}

struct Secrets {
    std::string password, message;
    std::string paddedTail;  // the message's last bytes and the padding after them
    std::vector<std::uint8_t> key;
};

void ExpectNoneHeld(const FreedBlocks& freed, const Secrets& secrets, const std::string& where) {
    EXPECT_FALSE(freed.Hold(secrets.password)) << where << ": the password";
    EXPECT_FALSE(freed.Hold(secrets.message.substr(0, 4 * kMessageMarker.size()))) << where << ": the message";
    EXPECT_FALSE(freed.Hold(secrets.paddedTail)) << where << ": the padded message";
    EXPECT_FALSE(freed.Hold(secrets.key)) << where << ": the derived key";
}

// Wrapped at 64 columns, as other tools write Base64: the decoder's other path.
std::string WrapAt64(const std::string& base64) {
    std::string wrapped;
    for (std::size_t i = 0; i < base64.size(); i += 64) wrapped += base64.substr(i, 64) + "\r\n";
    return wrapped;
}

struct ResidueCase {
    const char* name;
    int markers;                // copies of the marker the message starts with
    std::string tail;           // after the markers: UTF-8, or a byte that is not
    std::string decryptedTail;  // how the decrypted text ends
    bool wrapped;               // the Base64 given to DecryptMessage
};

// Both calls under every method, for a message whose bytes are UTF-8, one
// with a byte that is not (the text is then built anew, and the first
// attempt must be wiped), and a message read back from wrapped Base64.
TEST(Residue, EncryptAndDecryptFreeNoCopyOfTheirSecrets) {
    constexpr KeyDerivationMethod kMethods[] = {KeyDerivationMethod::Simple, KeyDerivationMethod::PBKDF1,
                                                KeyDerivationMethod::PBKDF2};
    const ResidueCase cases[] = {
        {"UTF-8", 1000, "", "", false},
        {"a Windows-1252 byte", 1000, "\xE9", "\xC3\xA9", false},
        {"wrapped Base64", 1000, "", "", true},
        // 217000 bytes, in buffers of their own size.
        {"long", 7000, "\xE9", "\xC3\xA9", false},
    };
    for (const auto& c : cases) {
        Secrets secrets;
        secrets.password = kPasswordMarker;
        for (int i = 0; i < c.markers; ++i) secrets.message += kMessageMarker;
        secrets.message += c.tail;
        const std::size_t p = 16 - secrets.message.size() % 16;
        secrets.paddedTail =
            secrets.message.substr(secrets.message.size() - 24) + std::string(p, static_cast<char>(p));
        const std::string decrypted = secrets.message.substr(0, secrets.message.size() - c.tail.size()) +
                                      c.decryptedTail;

        for (const auto method : kMethods) {
            const std::string where = std::string(c.name) + ", method " + std::to_string(static_cast<int>(method));
            FreedBlocks duringEncrypt;
            const EncryptResult sealed = EncryptMessage(secrets.message, secrets.password, method);
            duringEncrypt.Stop();
            const std::string encrypted = c.wrapped ? WrapAt64(sealed.messageBase64) : sealed.messageBase64;

            FreedBlocks duringDecrypt;
            const DecryptResult opened = DecryptMessage(encrypted, secrets.password, method);
            duringDecrypt.Stop();
            ASSERT_EQ(opened.plaintext, decrypted) << where;
            ASSERT_EQ(opened.keyHex, sealed.keyHex) << where;

            secrets.key = testing::FromHex(sealed.keyHex);
            ASSERT_EQ(secrets.key.size(), 16u);
            ExpectNoneHeld(duringEncrypt, secrets, where + ", encrypt");
            ExpectNoneHeld(duringDecrypt, secrets, where + ", decrypt");
        }
    }
}

// Memory may run out at any allocation of a call, each one in turn: the call
// then fails, or copes, and whatever it had made of its secrets so far is
// freed wiped. A message with a byte that is not UTF-8 takes the conversion
// too, and a long one. Under Simple, whose key
// is the password's bytes: PBKDF2 makes thousands of allocations of
// OpenSSL's own, one HMAC state after another.
TEST(Residue, MemoryRunningOutAtAnyAllocationLeavesNoSecretBehind) {
    for (const std::string tail : {"", "\xE9"}) {
        Secrets secrets;
        secrets.password = kPasswordMarker;
        for (int i = 0; i < 7000; ++i) secrets.message += kMessageMarker;
        secrets.message += tail;
        const std::size_t p = 16 - secrets.message.size() % 16;
        secrets.paddedTail = secrets.message.substr(secrets.message.size() - 24) + std::string(p, static_cast<char>(p));
        const EncryptResult sealed = EncryptMessage(secrets.message, secrets.password, KeyDerivationMethod::Simple);
        ASSERT_FALSE(sealed.failure);
        secrets.key = testing::FromHex(sealed.keyHex);

        const auto exhaust = [&](const char* call, const auto& run) {
            for (std::size_t nth = 1;; ++nth) {
                const std::string where = std::string(call) + ", allocation " + std::to_string(nth) +
                                          (tail.empty() ? "" : ", a Windows-1252 byte");
                FreedBlocks freed;
                bool failed;
                {
                    const testing::FailingAllocation failing(nth);
                    const std::optional<Failure> failure = run();
                    failed = failing.Failed();
                    // Some of OpenSSL's allocations may fail unharmed.
                    if (failure) {
                        EXPECT_TRUE(failed) << where;
                    }
                }
                freed.Stop();
                ExpectNoneHeld(freed, secrets, where);
                if (!failed) return;  // the call made fewer allocations, all of them whole
            }
        };
        exhaust("encrypt", [&] { return EncryptMessage(secrets.message, secrets.password, KeyDerivationMethod::Simple).failure; });
        exhaust("decrypt", [&] {
            return DecryptMessage(sealed.messageBase64, secrets.password, KeyDerivationMethod::Simple).failure;
        });
    }
}

}  // namespace
}  // namespace vantrel

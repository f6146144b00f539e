// A random source that fails must never yield a message: its IV would be
// predictable. The failure is put in place through OpenSSL's own RAND method,
// so the real path of the program is what fails.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/rand.h>

#include <gtest/gtest.h>

#include "engine/message_cipher.h"
#include "support/recording_report.h"

namespace vantrel {
namespace {

int FailBytes(unsigned char*, int) { return 0; }
int FailStatus() { return 0; }

class FailingRandomSource {
public:
    FailingRandomSource() : previous_(RAND_get_rand_method()) {
        method_.bytes = FailBytes;
        method_.pseudorand = FailBytes;
        method_.status = FailStatus;
        RAND_set_rand_method(&method_);
    }
    ~FailingRandomSource() { RAND_set_rand_method(previous_); }

private:
    RAND_METHOD method_{};
    const RAND_METHOD* previous_;
};

TEST(EncryptMessage, MakesNoMessageWhenTheRandomSourceFails) {
    testing::RecordingReport report;
    EncryptResult sealed;
    {
        FailingRandomSource failing;
        sealed = EncryptMessage("attack at dawn", "pw", KeyDerivationMethod::PBKDF2);
    }
    EXPECT_EQ(sealed.ivHex, "");
    EXPECT_EQ(sealed.keyHex, "");
    EXPECT_EQ(sealed.messageBase64, "");
    ASSERT_EQ(report.entries.size(), 1u);
    EXPECT_EQ(report.entries[0].title, "Encrypt");
    EXPECT_EQ(report.entries[0].severity, ErrorSeverity::Error);

    // With the source back, encryption works again.
    EXPECT_EQ(EncryptMessage("attack at dawn", "pw", KeyDerivationMethod::PBKDF2).messageBase64.size(), 44u);
}

}  // namespace
}  // namespace vantrel

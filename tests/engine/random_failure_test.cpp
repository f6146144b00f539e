// A random source that fails must never yield a message: its IV would be
// predictable.
#include <gtest/gtest.h>

#include "engine/message_cipher.h"
#include "support/failing_random_source.h"
#include "support/recording_report.h"

namespace vantrel {
namespace {

TEST(EncryptMessage, MakesNoMessageWhenTheRandomSourceFails) {
    testing::RecordingReport report;
    EncryptResult sealed;
    {
        testing::FailingRandomSource failing;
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

// A random source that fails must never yield a message: its IV would be
// predictable.
#include <gtest/gtest.h>

#include "engine/message_cipher.h"
#include "support/failing_random_source.h"

namespace vantrel {
namespace {

TEST(EncryptMessage, MakesNoMessageWhenTheRandomSourceFails) {
    EncryptResult sealed;
    {
        testing::FailingRandomSource failing;
        sealed = EncryptMessage("attack at dawn", "pw", KeyDerivationMethod::PBKDF2);
    }
    EXPECT_EQ(sealed.ivHex, "");
    EXPECT_EQ(sealed.keyHex, "");
    EXPECT_EQ(sealed.messageBase64, "");
    ASSERT_TRUE(sealed.failure);
    EXPECT_EQ(sealed.failure->title, "Encrypt");
    EXPECT_EQ(sealed.failure->kind, FailureKind::RandomSourceFailed);
    EXPECT_EQ(sealed.failure->severity, ErrorSeverity::Error);

    // With the source back, encryption works again.
    sealed = EncryptMessage("attack at dawn", "pw", KeyDerivationMethod::PBKDF2);
    EXPECT_FALSE(sealed.failure);
    EXPECT_EQ(sealed.messageBase64.size(), 44u);
}

}  // namespace
}  // namespace vantrel

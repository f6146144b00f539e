/*
 * Checks the three ways of turning a password into a key, first the single functions and then
 * DeriveMessageKey, which picks one by method and passes the IV as salt. Expected keys come from
 * other tools, so an error shared by code and test would not go unseen. A DerivedKey carries
 * either the key or a failure, and the tests look at both.
 */
#include "engine/key_derivation.h"

#include <gtest/gtest.h>

#include "support/hex.h"

namespace vantrel {
namespace {

using testing::AsBytes;
using testing::FromHex;
using testing::ToHex;

const auto kIv = FromHex("009e604a6e419cd6a010ed980eea3d8a");

// "abc" gives 61 62 63 and 13 zero bytes. A 20-character password gives the same key as its first
// 16 characters, so what follows them has no effect.
TEST(CreateKeySimple, CutsOrZeroFillsThePassword) {
    EXPECT_EQ(ToHex(basPwdDerive::CreateKeySimple({}, 16)), std::string(32, '0'));
    EXPECT_EQ(ToHex(basPwdDerive::CreateKeySimple(AsBytes("abc"), 16)), "61626300000000000000000000000000");
    EXPECT_EQ(ToHex(basPwdDerive::CreateKeySimple(AsBytes("0123456789abcdef"), 16)),
              "30313233343536373839616263646566");
    EXPECT_EQ(ToHex(basPwdDerive::CreateKeySimple(AsBytes("0123456789abcdefWXYZ"), 16)),
              "30313233343536373839616263646566");
}

// Expected keys from Python's hashlib, outside this program:
//   t = password + salt[:8]; d = sha1(t); 999 times d = sha1(d)
// The first row is also the PBKDF1 example published with PKCS #5 tooling.
struct Pbkdf1Vector {
    const char* name;
    std::string password, saltHex;
    // The key length in bytes; the key below has twice as many hex digits.
    std::size_t length;
    std::string key;
    friend void PrintTo(const Pbkdf1Vector& v, std::ostream* out) { *out << v.name; }
};
class CreateKeyPbkdf1Vectors : public ::testing::TestWithParam<Pbkdf1Vector> {};

TEST_P(CreateKeyPbkdf1Vectors, MatchHashlib) {
    const auto& v = GetParam();
    const DerivedKey derived = basPwdDerive::CreateKeyPBKDF1(AsBytes(v.password), v.length, FromHex(v.saltHex));
    EXPECT_FALSE(derived.failure);
    EXPECT_EQ(ToHex(derived.key), v.key);
}

// The first two rows differ only in length: the 16-byte key is the start of the 20-byte one,
// because PBKDF1 cuts its key from a single digest.
INSTANTIATE_TEST_SUITE_P(
    Hashlib, CreateKeyPbkdf1Vectors,
    ::testing::Values(
        Pbkdf1Vector{"PublishedExample16", "password", "78f5245c5617987c", 16, "dc7fc17de96b3e3737e60afd334b0580"},
        Pbkdf1Vector{"PublishedExample20", "password", "78f5245c5617987c", 20, "dcb7917a573043547b7b62197197899448e70bc6"},
        Pbkdf1Vector{"EmptyPassword", "", "009e604a6e419cd6a010ed980eea3d8a", 16, "332fafde05c089f282182d99a9dd794f"},
        Pbkdf1Vector{"DecomposedUnicode", "p\xC3\xA4sswo\xCC\x88rd", "f0e1d2c3b4a5968778695a4b3c2d1e0f", 16,
                     "6ee684e9389824a32b3fb135fc774821"},
        // A short salt is zero-filled to 8 bytes.
        Pbkdf1Vector{"ShortSalt", "pass", "0102", 16, "cdae811bcb2cb76c6e5cc79d75c30fd3"}),
    [](const ::testing::TestParamInfo<Pbkdf1Vector>& info) { return std::string(info.param.name); });

TEST(CreateKeyPBKDF1, GivesBackAKeyLongerThanADigestAsItsFailure) {
    // 21 is the first length beyond SHA-1's 20-byte digest, which PBKDF1 cannot stretch.
    const DerivedKey derived = basPwdDerive::CreateKeyPBKDF1(AsBytes("pw"), 21, kIv);
    EXPECT_TRUE(derived.key.empty());
    // This must be an ASSERT, since the lines below dereference the failure.
    ASSERT_TRUE(derived.failure);
    EXPECT_EQ(derived.failure->title, "CreateKeyPBKDF1");
    EXPECT_EQ(derived.failure->kind, FailureKind::DerivedKeyTooLong);
    EXPECT_EQ(derived.failure->severity, ErrorSeverity::Error);
}

TEST(DeriveMessageKey, UsesEachMethodWithItsFixedParameters) {
    // PBKDF2 keys from: openssl kdf -keylen 16 -kdfopt digest:SHA1 -kdfopt pass:PW
    //   -kdfopt hexsalt:000102030405060708090a0b0c0d0e0f -kdfopt iter:2048 PBKDF2
    EXPECT_EQ(ToHex(DeriveMessageKey(KeyDerivationMethod::PBKDF2, AsBytes("password"), kIv).key),
              "a815a52ffcc15e0e8367c7667e23bfb0");
    // The same key is expected of DerivePbkdf2 in crypto_service_test.cpp, with 2048 rounds, and
    // the PBKDF1 key below is the EmptyPassword row above. A change to a fixed parameter would
    // show here, and would leave messages already encrypted unreadable.
    EXPECT_EQ(ToHex(DeriveMessageKey(KeyDerivationMethod::PBKDF2, {}, kIv).key), "e25e9766c856c60c36dfcd9f1e98d1fc");
    EXPECT_EQ(ToHex(DeriveMessageKey(KeyDerivationMethod::PBKDF1, {}, kIv).key), "332fafde05c089f282182d99a9dd794f");
    EXPECT_EQ(ToHex(DeriveMessageKey(KeyDerivationMethod::Simple, {}, kIv).key), std::string(32, '0'));
}

TEST(DeriveMessageKey, DependsOnTheIvAsEachMethodPrescribes) {
    auto sameHead = kIv;
    sameHead[15] ^= 0xFF;  // agrees with kIv in its first 8 bytes
    auto otherHead = kIv;
    // Differs from kIv within the first 8 bytes, the part that PBKDF1 takes as its salt.
    otherHead[0] ^= 0xFF;
    const auto pw = AsBytes("correct horse");
    auto key = [&](KeyDerivationMethod m, const std::vector<std::uint8_t>& iv) { return ToHex(DeriveMessageKey(m, pw, iv).key); };

    // Simple ignores the IV, so even a changed first byte gives the same key.
    EXPECT_EQ(key(KeyDerivationMethod::Simple, kIv), key(KeyDerivationMethod::Simple, otherHead));
    EXPECT_EQ(key(KeyDerivationMethod::PBKDF1, kIv), key(KeyDerivationMethod::PBKDF1, sameHead));
    EXPECT_NE(key(KeyDerivationMethod::PBKDF1, kIv), key(KeyDerivationMethod::PBKDF1, otherHead));
    // PBKDF2 salts with all 16 bytes, so a change in the last one, which PBKDF1 does not notice,
    // must give another key.
    EXPECT_NE(key(KeyDerivationMethod::PBKDF2, kIv), key(KeyDerivationMethod::PBKDF2, sameHead));
    for (auto m : {KeyDerivationMethod::Simple, KeyDerivationMethod::PBKDF1, KeyDerivationMethod::PBKDF2})
        EXPECT_EQ(DeriveMessageKey(m, pw, kIv).key.size(), kMessageKeyLength);
}

}  // namespace
}  // namespace vantrel

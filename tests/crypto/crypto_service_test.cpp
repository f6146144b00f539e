/*
 * Checks the crypto primitives against published vectors and pins how they are called. The calls
 * take raw pointers with lengths and return an int: 0 for success and a negative number for a
 * refusal, except that HexEncode returns a count of characters. Inputs and expected values are
 * parsed from hex, and many results are turned back into hex so that a mismatch prints readably.
 * Status is asserted before output is compared, so a failed call ends the test there.
 */
#include "crypto/crypto_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/hex.h"

namespace vantrel::crypto {
namespace {

using vantrel::testing::AsBytes;
using vantrel::testing::FromHex;
using vantrel::testing::ToHex;

// NIST SP 800-38A, F.2.1 (CBC-AES128.Encrypt) and F.2.2 (CBC-AES128.Decrypt).
const auto kNistKey = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
const auto kNistIv = FromHex("000102030405060708090a0b0c0d0e0f");
const auto kNistPlaintext = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const auto kNistCiphertext = FromHex(
    "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
    "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");

TEST(Aes128Cbc, MatchesNistVectorsBothWaysLeavingIvUnchanged) {
    // CBC is called without padding here, so 64 bytes in give 64 bytes out and one buffer size
    // serves both directions.
    std::vector<std::uint8_t> out(kNistPlaintext.size());
    auto iv = kNistIv;
    ASSERT_EQ(Aes128Cbc(out.data(), kNistPlaintext.data(), out.size(), kNistKey.data(), true, "CBC", iv.data()), 0);
    EXPECT_EQ(ToHex(out), ToHex(kNistCiphertext));
    // The decryption below reuses this iv. Had the call advanced it to the last ciphertext block,
    // the first decrypted block would come out wrong as well.
    EXPECT_EQ(iv, kNistIv);

    ASSERT_EQ(Aes128Cbc(out.data(), kNistCiphertext.data(), out.size(), kNistKey.data(), false, "CBC", iv.data()), 0);
    EXPECT_EQ(ToHex(out), ToHex(kNistPlaintext));
}

TEST(Aes128Cbc, WorksInPlace) {
    auto buffer = kNistPlaintext;
    ASSERT_EQ(Aes128Cbc(buffer.data(), buffer.data(), buffer.size(), kNistKey.data(), true, "CBC", kNistIv.data()), 0);
    EXPECT_EQ(buffer, kNistCiphertext);
    // Decrypting in place is the harder direction: each block is XORed with the ciphertext block
    // before it, which a front-to-back pass has by then overwritten unless it kept a copy.
    ASSERT_EQ(Aes128Cbc(buffer.data(), buffer.data(), buffer.size(), kNistKey.data(), false, "CBC", kNistIv.data()), 0);
    EXPECT_EQ(buffer, kNistPlaintext);
}

TEST(Aes128Cbc, RefusesPartialBlocksAndOtherModes) {
    std::vector<std::uint8_t> out(kNistPlaintext.size());
    // 17 bytes is one whole block and one byte over. The next two calls pass a valid 16, so that
    // only the mode can be the cause of their refusal.
    EXPECT_LT(Aes128Cbc(out.data(), kNistPlaintext.data(), 17, kNistKey.data(), true, "CBC", kNistIv.data()), 0);
    EXPECT_LT(Aes128Cbc(out.data(), kNistPlaintext.data(), 16, kNistKey.data(), true, "ECB", kNistIv.data()), 0);
    EXPECT_LT(Aes128Cbc(out.data(), kNistPlaintext.data(), 16, kNistKey.data(), true, nullptr, kNistIv.data()), 0);
}

// The NIST vectors in two calls, the first in place, the second with the
// first's last ciphertext block as its iv: a call in place gives what one
// into another buffer gives, and leaves the chaining where CBC has it.
TEST(Aes128Cbc, GivesInPiecesWhatOneCallGives) {
    for (const bool encrypt : {true, false}) {
        const auto& input = encrypt ? kNistPlaintext : kNistCiphertext;
        const auto& expected = encrypt ? kNistCiphertext : kNistPlaintext;
        // Each split falls on a block boundary and leaves the second call at least one block: 48
        // of the 64 bytes leave 16.
        for (const std::size_t first : {16, 32, 48}) {
            auto buffer = input;
            ASSERT_EQ(Aes128Cbc(buffer.data(), buffer.data(), first, kNistKey.data(), encrypt, "CBC", kNistIv.data()), 0);
            // The chaining block is always ciphertext. When encrypting it is in the buffer just
            // written; when decrypting the buffer now holds plaintext, so it is read from the
            // untouched input. With first at 32 it is bytes 16 to 31.
            const std::uint8_t* chain = (encrypt ? buffer.data() : input.data()) + first - 16;
            std::vector<std::uint8_t> rest(buffer.size() - first);
            ASSERT_EQ(Aes128Cbc(rest.data(), input.data() + first, rest.size(), kNistKey.data(), encrypt, "CBC", chain), 0);
            std::copy(rest.begin(), rest.end(), buffer.begin() + static_cast<std::ptrdiff_t>(first));
            EXPECT_EQ(ToHex(buffer), ToHex(expected)) << (encrypt ? "encrypt" : "decrypt") << ", split at " << first;
        }
    }
}

// FIPS 180-2, appendix A (one block, two blocks) and the empty message.
TEST(Sha1Digest, MatchesFipsExamplesEvenInPlace) {
    // The second message has 56 bytes. With the 0x80 marker and the 8-byte length that SHA-1
    // appends it needs 65, one more than a 64-byte block holds.
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    };
    for (const auto& [message, digest] : cases) {
        std::vector<std::uint8_t> out(kSha1DigestLength);
        ASSERT_EQ(Sha1Digest(out.data(), AsBytes(message).data(), message.size()), 0);
        EXPECT_EQ(ToHex(out), digest) << message;
    }
    // Digest of "abc" then of that digest, hashed where it stands.
    std::vector<std::uint8_t> chain(kSha1DigestLength);
    // The buffer has the digest's 20 bytes though only 3 are hashed at first, because the output
    // replaces the input in the same place.
    std::copy_n(AsBytes("abc").begin(), 3, chain.begin());
    ASSERT_EQ(Sha1Digest(chain.data(), chain.data(), 3), 0);
    ASSERT_EQ(Sha1Digest(chain.data(), chain.data(), chain.size()), 0);
    std::vector<std::uint8_t> expected(kSha1DigestLength);
    const auto first = FromHex("a9993e364706816aba3e25717850c26c9cd0d89d");
    // The expected value is hashed from a separate input buffer, the way the loop above has
    // already checked.
    ASSERT_EQ(Sha1Digest(expected.data(), first.data(), first.size()), 0);
    EXPECT_EQ(chain, expected);
}

// RFC 6070, PBKDF2 HMAC-SHA1 test vectors (all but the 16777216-round one).
struct Pbkdf2Vector {
    const char* name;
    // These are std::string so that a NUL inside a password or salt is kept and counted by size().
    std::string password, salt;
    std::uint32_t iterations;
    std::string key;
    // GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
    // instead of the struct's raw bytes.
    friend void PrintTo(const Pbkdf2Vector& v, std::ostream* out) { *out << v.name; }
};
class DerivePbkdf2Vectors : public ::testing::TestWithParam<Pbkdf2Vector> {};

TEST_P(DerivePbkdf2Vectors, MatchRfc6070) {
    const auto& v = GetParam();
    // The expected key sets the length asked for, two hex digits to a byte. The 50-digit key asks
    // for 25 bytes, more than one 20-byte SHA-1 output, so PBKDF2 must compute a second block.
    std::vector<std::uint8_t> out(v.key.size() / 2);
    ASSERT_EQ(DerivePbkdf2(out.data(), out.size(), AsBytes(v.password).data(), v.password.size(),
                           AsBytes(v.salt).data(), v.salt.size(), v.iterations, 0),
              0);
    EXPECT_EQ(ToHex(out), v.key);
}

// The NUL cases give explicit lengths, 9 and 5, since a string built from the bare literal would
// stop at the NUL. The last argument turns each name into a test name suffix, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rfc6070, DerivePbkdf2Vectors,
    ::testing::Values(
        Pbkdf2Vector{"OneIteration", "password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        Pbkdf2Vector{"TwoIterations", "password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        Pbkdf2Vector{"Iterations4096", "password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        Pbkdf2Vector{"LongPasswordAndSalt", "passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
                     "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        Pbkdf2Vector{"NulInPasswordAndSalt", std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096,
                     "56fa6aa75548099dcc37d7f03425e0c3"}),
    [](const ::testing::TestParamInfo<Pbkdf2Vector>& info) { return std::string(info.param.name); });

TEST(DerivePbkdf2, TakesAnEmptyPasswordAndRefusesOptions) {
    // python3: hashlib.pbkdf2_hmac('sha1', b'', bytes(range(16)), 2048, 16)
    const auto salt = FromHex("000102030405060708090a0b0c0d0e0f");
    std::vector<std::uint8_t> out(16);
    // An empty password may come as a null pointer with length 0.
    ASSERT_EQ(DerivePbkdf2(out.data(), out.size(), nullptr, 0, salt.data(), salt.size(), 2048, 0), 0);
    EXPECT_EQ(ToHex(out), "e25e9766c856c60c36dfcd9f1e98d1fc");
    // Only the last argument differs from the call that succeeded, so the refusal is due to it.
    EXPECT_LT(DerivePbkdf2(out.data(), out.size(), nullptr, 0, salt.data(), salt.size(), 2048, 1), 0);
}

TEST(RandomBytes, FillsTheWholeBufferDifferentlyEachTime) {
    std::vector<std::uint8_t> a(64), b(64);
    ASSERT_EQ(RandomBytes(a.data(), a.size()), 0);
    ASSERT_EQ(RandomBytes(b.data(), b.size()), 0);
    EXPECT_NE(a, b);
    // Both buffers start as zeros, so this catches a call that reports success without writing. A
    // chance match of 64 random bytes is too unlikely to matter.
    EXPECT_NE(a, std::vector<std::uint8_t>(64));
}

TEST(HexEncode, AsksThenWritesLowerCaseWithoutTerminator) {
    // The upper-case digits in this input show that the lower case below comes from HexEncode.
    const auto bytes = FromHex("00ff10abCD");
    // A null output with size 0 asks for the length needed: 5 bytes give 10 characters.
    ASSERT_EQ(HexEncode(nullptr, 0, bytes.data(), bytes.size()), 10);
    // The eleventh character is a sentinel: it must still be '#' after a write of 10, which shows
    // that no terminator is added.
    std::string out(11, '#');
    ASSERT_EQ(HexEncode(out.data(), 10, bytes.data(), bytes.size()), 10);
    EXPECT_EQ(out, "00ff10abcd#");
    EXPECT_LT(HexEncode(out.data(), 9, bytes.data(), bytes.size()), 0);
}

TEST(WipeMemory, OverwritesEveryByte) {
    // 33 bytes is no multiple of a word size, so a wipe working in wider steps must also handle
    // the odd byte at the end.
    std::vector<std::uint8_t> secret(33, 0xA5);
    ASSERT_EQ(WipeMemory(secret.data(), secret.size()), 0);
    EXPECT_EQ(secret, std::vector<std::uint8_t>(33, 0));
    EXPECT_EQ(WipeMemory(nullptr, 0), 0);
}

}  // namespace
}  // namespace vantrel::crypto

/*
 * Turns a password and a message's IV into the message's AES key. DeriveMessageKey picks one of
 * three derivations and hands the IV to the two that take a salt. Only the PBKDF1 path can set
 * failure; a failed library call shows as an empty key, so callers test failure first and then the
 * key's size.
 */
#include "engine/key_derivation.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "crypto/crypto_service.h"

namespace vantrel {

DerivedKey DeriveMessageKey(KeyDerivationMethod method, std::span<const std::uint8_t> password,
                            std::span<const std::uint8_t> iv) {
    switch (method) {
        case KeyDerivationMethod::Simple:
            return {basPwdDerive::CreateKeySimple(password, kMessageKeyLength), std::nullopt};
        case KeyDerivationMethod::PBKDF1:
            return basPwdDerive::CreateKeyPBKDF1(password, kMessageKeyLength, iv);
        case KeyDerivationMethod::PBKDF2:
            return {basPwdDerive::CreateKeyPBKDF2(password, kMessageKeyLength, iv, kPbkdf2SaltLength,
                                                  kPbkdf2Iterations),
                    std::nullopt};
    }
    // Reached only by a value that is no enumerator; the empty key then fails the callers' size
    // test.
    return {};
}

namespace basPwdDerive {

ByteBuffer CreateKeySimple(std::span<const std::uint8_t> password, std::size_t keyLength) {
    ByteBuffer key(keyLength);
    // For 16 bytes, a 5-byte password is followed by 11 zeros, and a 20-byte one loses its last 4.
    std::copy_n(password.begin(), std::min(password.size(), keyLength), key.begin());
    return key;
}

DerivedKey CreateKeyPBKDF1(std::span<const std::uint8_t> password, std::size_t keyLength,
                           std::span<const std::uint8_t> salt) {
    // Must come before the final copy, which would otherwise read past the 20-byte digest.
    if (keyLength > kPbkdf1MaxKeyLength)
        return {{}, Failure{"CreateKeyPBKDF1", FailureKind::DerivedKeyTooLong}};
    // Zero-filled, so a salt under 8 bytes leaves zeros at the end; of a 16-byte IV only the first
    // half counts.
    ByteBuffer block(password.size() + kPbkdf1SaltLength);
    std::copy(password.begin(), password.end(), block.begin());
    std::copy_n(salt.begin(), std::min(salt.size(), kPbkdf1SaltLength), block.begin() + password.size());

    ByteBuffer digest(crypto::kSha1DigestLength);
    if (crypto::Sha1Digest(digest.data(), block.data(), block.size()) != 0) return {};
    // Counts from 1 because the hash above was the first of the 1000.
    for (std::uint32_t round = 1; round < kPbkdf1Iterations; ++round)
        if (crypto::Sha1Digest(digest.data(), digest.data(), digest.size()) != 0) return {};
    // The service's digest context forgets the chain's last state.
    std::array<std::uint8_t, crypto::kSha1DigestLength> nothing{};
    if (crypto::Sha1Digest(nothing.data(), nullptr, 0) != 0) return {};
    return {ByteBuffer(digest.begin(), digest.begin() + static_cast<std::ptrdiff_t>(keyLength)), std::nullopt};
}

ByteBuffer CreateKeyPBKDF2(std::span<const std::uint8_t> password, std::size_t keyLength,
                           std::span<const std::uint8_t> salt, std::size_t saltLength,
                           std::uint32_t iterations) {
    assert(saltLength <= salt.size() && "salt shorter than the length given for it");
    // Still guards the read of the salt where NDEBUG removes the assert.
    if (saltLength > salt.size()) return {};
    ByteBuffer key(keyLength);
    if (crypto::DerivePbkdf2(key.data(), key.size(), password.data(), password.size(), salt.data(),
                             saltLength, iterations, 0) != 0)
        return {};
    return key;
}

}  // namespace basPwdDerive
}  // namespace vantrel

/*
 * Does the engine's encrypt, decrypt and key derivation jobs directly on libcrypto. Sealed data is
 * one buffer, a 16-byte IV followed by the ciphertext, and the IV doubles as the PBKDF2 salt.
 * BareEncrypt and BareDecrypt derive a key, then share CipherInPlace with the two floor classes,
 * which use a fixed key and keep their buffers between runs. Failures come back as empty results,
 * zero keys or false, never as exceptions from OpenSSL.
 */
#include "bare_pipelines.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace vantrel::bench {
namespace {

// Fetched once, as the engine does.
const EVP_MD* Sha1() {
    // The static is initialised once, so a failed fetch stays null for the life of the process.
    static const EVP_MD* md = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    return md;
}
const EVP_CIPHER* Aes128Cbc() {
    static const EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
    return cipher;
}

std::string ToHex(const std::uint8_t* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(count * 2, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        text[2 * i] = kDigits[bytes[i] >> 4];
        text[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    return text;
}

bool Pbkdf2(const std::string& password, const std::uint8_t* salt, BareKey& key) {
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, 16, 2048, Sha1(),
                             static_cast<int>(key.size()), key.data()) == 1;
}

// Padding is off, so length must be a multiple of 16 or the final call fails. It also makes the
// update call write every block, even when decrypting, so the final call adds nothing to tail. The
// IV may sit just before data, as it is only read.
bool CipherInPlace(std::uint8_t* data, std::size_t length, const BareKey& key, const std::uint8_t* iv,
                   bool encrypt) {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    int written = 0, finalWritten = 0;
    std::uint8_t tail[16];
    const bool ok = context != nullptr &&
                    EVP_CipherInit_ex(context, Aes128Cbc(), nullptr, key.data(), iv, encrypt ? 1 : 0) == 1 &&
                    EVP_CIPHER_CTX_set_padding(context, 0) == 1 &&
                    EVP_CipherUpdate(context, data, &written, data, static_cast<int>(length)) == 1 &&
                    EVP_CipherFinal_ex(context, tail, &finalWritten) == 1;
    EVP_CIPHER_CTX_free(context);
    return ok;
}

constexpr BareKey kFloorKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

}  // namespace

// Sizes match BareEncrypt's: a 100-byte message gives 16 + 96 + 16 = 128 bytes, and 43 * 4 + 1 =
// 173 characters with the terminator. text_ is sized from sealed_, so sealed_ must stay declared
// first. The run here warms the buffers.
EncryptFloor::EncryptFloor(std::size_t messageLength)
    : sealed_(16 + messageLength / 16 * 16 + 16, 0x5A), text_((sealed_.size() + 2) / 3 * 4 + 1, '\0') {
    Run();
}

// Each run encrypts the previous run's ciphertext again, which costs the same as fresh text.
bool EncryptFloor::Run() {
    const bool ciphered = CipherInPlace(sealed_.data() + 16, sealed_.size() - 16, kFloorKey, sealed_.data(), true);
    return ciphered && EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text_.data()), sealed_.data(),
                                       static_cast<int>(sealed_.size())) == static_cast<int>(text_.size() - 1);
}

// Only a reference to the text is kept, so the caller's string must outlive this object.
DecryptFloor::DecryptFloor(const std::string& messageBase64)
    : text_(messageBase64), sealed_(messageBase64.size() / 4 * 3, 0) {
    Run();
}

// Decoding afresh restores the ciphertext that the last run decrypted in place. The size includes
// the zero bytes decoded for '=', so the cipher accepts only text without '=', such as that of a
// 64 MiB message (67108896 bytes, divisible by 3).
bool DecryptFloor::Run() {
    const int decoded = EVP_DecodeBlock(sealed_.data(), reinterpret_cast<const unsigned char*>(text_.data()),
                                        static_cast<int>(text_.size()));
    return decoded == static_cast<int>(sealed_.size()) &&
           CipherInPlace(sealed_.data() + 16, sealed_.size() - 16, kFloorKey, sealed_.data(), false);
}

BareEncrypted BareEncrypt(const std::string& message, const std::string& password) {
    const std::size_t n = message.size();
    // Padding is 1 to 16 bytes, each holding the count: n = 5 gives p = 11, and n = 32 gives a
    // whole block of 16.
    const std::size_t p = 16 - n % 16;
    const std::size_t total = 16 + n + p;
    const auto sealed = std::make_unique_for_overwrite<std::uint8_t[]>(total);
    std::memcpy(sealed.get() + 16, message.data(), n);
    std::memset(sealed.get() + 16 + n, static_cast<int>(p), p);

    BareKey key;
    // The order matters: the random bytes must exist before they serve as salt and then as IV.
    if (RAND_bytes(sealed.get(), 16) != 1 || !Pbkdf2(password, sealed.get(), key) ||
        !CipherInPlace(sealed.get() + 16, n + p, key, sealed.get(), true))
        return {};
    // EVP_EncodeBlock's terminator lands on the string's own.
    std::string text((total + 2) / 3 * 4, '\0');
    if (EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), sealed.get(), static_cast<int>(total)) !=
        static_cast<int>(text.size()))
        return {};
    return {ToHex(sealed.get(), 16), ToHex(key.data(), key.size()), std::move(text)};
}

BareDecrypted BareDecrypt(const std::string& messageBase64, const std::string& password) {
    const std::size_t length = messageBase64.size();
    // 44 characters is the shortest possible message: the IV and one block, 32 bytes.
    if (length % 4 != 0 || length < 44) return {};
    const std::size_t decoded = length / 4 * 3;
    const auto sealed = std::make_unique_for_overwrite<std::uint8_t[]>(decoded);
    if (EVP_DecodeBlock(sealed.get(), reinterpret_cast<const unsigned char*>(messageBase64.data()),
                        static_cast<int>(length)) != static_cast<int>(decoded))
        return {};
    // EVP_DecodeBlock counts '=' as decoded zero bytes. 44 characters ending in one '=' decode to
    // 33, so m is 32.
    const std::size_t m = decoded - (messageBase64[length - 1] == '=') - (messageBase64[length - 2] == '=');
    if (m % 16 != 0) return {};

    BareKey key;
    if (!Pbkdf2(password, sealed.get(), key) || !CipherInPlace(sealed.get() + 16, m - 16, key, sealed.get(), false))
        return {};
    const std::uint8_t padByte = sealed[m - 1];
    const bool padByteValid = padByte <= 16;
    // Cannot underflow: m is at least 32 here and at most 16 is taken off. A pad byte above 16
    // leaves the whole text in place.
    const std::size_t textLength = m - 16 - (padByteValid ? padByte : 0);
    const char* text = reinterpret_cast<const char*>(sealed.get() + 16);
    return {ToHex(key.data(), key.size()), std::string(text, text + textLength), padByteValid};
}

BareKey BareSimpleKey(std::span<const std::uint8_t> password) {
    BareKey key{};
    std::memcpy(key.data(), password.data(), std::min(password.size(), key.size()));
    return key;
}

BareKey BareSha1Chain(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt) {
    std::uint8_t digest[20];
    std::uint8_t zeros[8] = {};
    // The salt always fills 8 bytes: a 16-byte one is cut, a 3-byte one gets 5 zeros.
    const std::size_t saltLength = std::min<std::size_t>(salt.size(), 8);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    bool ok = context != nullptr && EVP_DigestInit_ex2(context, Sha1(), nullptr) == 1 &&
              EVP_DigestUpdate(context, password.data(), password.size()) == 1 &&
              EVP_DigestUpdate(context, salt.data(), saltLength) == 1 &&
              EVP_DigestUpdate(context, zeros, 8 - saltLength) == 1 &&
              EVP_DigestFinal_ex(context, digest, nullptr) == 1;
    // Starts at 1 because the hash above was the first of 1000. A null type keeps the context's
    // SHA-1.
    for (int round = 1; ok && round < 1000; ++round)
        ok = EVP_DigestInit_ex2(context, nullptr, nullptr) == 1 && EVP_DigestUpdate(context, digest, 20) == 1 &&
             EVP_DigestFinal_ex(context, digest, nullptr) == 1;
    EVP_MD_CTX_free(context);
    BareKey key{};
    if (ok) std::memcpy(key.data(), digest, key.size());
    return key;
}

// Reads 16 salt bytes whatever the span's size, so the caller must supply at least that many.
BareKey BarePbkdf2(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt) {
    BareKey key{};
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()), static_cast<int>(password.size()),
                          salt.data(), 16, 2048, Sha1(), static_cast<int>(key.size()), key.data()) != 1)
        return {};
    return key;
}

}  // namespace vantrel::bench

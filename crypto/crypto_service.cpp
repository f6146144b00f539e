/*
 * Wraps OpenSSL for AES-CBC, PBKDF2, SHA-1, random bytes and wiping, and writes hex by hand.
 * Arguments are checked before any output is touched, and a failure comes back as kFailed. The
 * fetched cipher and digest are shared by the whole process, while the SHA-1 context belongs to
 * one thread, so calls on different threads do not disturb each other. AES instead makes a fresh
 * context per call, which carries the chaining from slice to slice.
 */
#include "crypto/crypto_service.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>

namespace vantrel::crypto {
namespace {

// OpenSSL's update calls take int lengths; larger inputs go through in slices
// of whole cipher blocks.
constexpr std::size_t kSliceLength = std::size_t{1} << 30;
static_assert(kSliceLength % kAesBlockLength == 0);

// Fetched once: an implicit fetch on every call costs more than hashing a
// short input.
const EVP_CIPHER* Aes128CbcCipher() {
    // A function-local static is initialised once even when threads race to it. It is null if the
    // fetch fails, so callers test it before use.
    static const EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
    return cipher;
}

const EVP_MD* Sha1() {
    static const EVP_MD* md = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    return md;
}

struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// The thread's digest context, made at its first call: a new context per
// call costs a third of a PBKDF1 chain's time. Freeing it wipes its state.
EVP_MD_CTX* Sha1Context() {
    thread_local const std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    return context.get();
}

}  // namespace

std::int64_t Aes128Cbc(std::uint8_t* output, const std::uint8_t* input, std::size_t length,
                       const std::uint8_t* key, bool encrypt, const char* mode,
                       const std::uint8_t* iv) {
    if (mode == nullptr || std::strcmp(mode, "CBC") != 0) return kFailed;
    // Key and iv are required even for an empty input, whereas input and output may then be null,
    // because the zero-length return comes before their check.
    if (length % kAesBlockLength != 0 || key == nullptr || iv == nullptr) return kFailed;
    if (length == 0) return 0;
    if (output == nullptr || input == nullptr || Aes128CbcCipher() == nullptr) return kFailed;
    // Freeing the context wipes the key schedule and the chaining state.
    const std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    // Padding must be off: with it on, encryption would add a block at the end and decryption
    // would hold back the last one, and the length checks below would fail.
    if (!context || EVP_CipherInit_ex(context.get(), Aes128CbcCipher(), nullptr, key, iv, encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1)
        return kFailed;
    for (std::size_t done = 0; done < length;) {
        // A length of 2^30 + 16 goes through as 2^30 bytes and then 16. The context keeps the last
        // cipher block between updates, so the result equals that of one long call.
        const std::size_t slice = std::min(length - done, kSliceLength);
        int written = 0;
        if (EVP_CipherUpdate(context.get(), output + done, &written, input + done, static_cast<int>(slice)) != 1 ||
            static_cast<std::size_t>(written) != slice)
            return kFailed;
        done += slice;
    }
    // Nothing may be held back: the input was whole blocks.
    int finalWritten = 0;
    // The final call gets its own block to write to, so it cannot run past the end of output.
    std::array<unsigned char, kAesBlockLength> tail{};
    if (EVP_CipherFinal_ex(context.get(), tail.data(), &finalWritten) != 1 || finalWritten != 0) return kFailed;
    return 0;
}

std::int64_t DerivePbkdf2(std::uint8_t* output, std::size_t outputLength,
                          const std::uint8_t* password, std::size_t passwordLength,
                          const std::uint8_t* salt, std::size_t saltLength,
                          std::uint32_t iterations, std::uint32_t options) {
    if (options != 0 || output == nullptr || outputLength == 0 || iterations == 0) return kFailed;
    // The lengths and the iteration count are cast to int below, so larger values are refused here
    // rather than turned negative.
    if (outputLength > INT_MAX || passwordLength > INT_MAX || saltLength > INT_MAX ||
        iterations > INT_MAX || Sha1() == nullptr)
        return kFailed;
    // An empty password or salt is passed as a valid address with length 0, so the caller's
    // pointer, which may be null, is not used.
    static const char empty = '\0';
    const char* passwordText = passwordLength > 0 ? reinterpret_cast<const char*>(password) : &empty;
    static const unsigned char noSalt = 0;
    if (PKCS5_PBKDF2_HMAC(passwordText, static_cast<int>(passwordLength),
                          saltLength > 0 ? salt : &noSalt, static_cast<int>(saltLength),
                          static_cast<int>(iterations), Sha1(), static_cast<int>(outputLength),
                          output) != 1)
        return kFailed;
    return 0;
}

std::int64_t Sha1Digest(std::uint8_t* digest, const std::uint8_t* data, std::size_t length) {
    EVP_MD_CTX* const context = Sha1Context();
    if (digest == nullptr || (data == nullptr && length > 0) || context == nullptr || Sha1() == nullptr)
        return kFailed;
    unsigned int written = 0;
    // The whole input is read before the digest is written, so they may alias.
    if (EVP_DigestInit_ex2(context, Sha1(), nullptr) != 1 || EVP_DigestUpdate(context, data, length) != 1 ||
        EVP_DigestFinal_ex(context, digest, &written) != 1 || written != kSha1DigestLength)
        return kFailed;
    return 0;
}

// A zero length skips the loop and succeeds, with a null buffer too.
std::int64_t RandomBytes(std::uint8_t* buffer, std::size_t length) {
    if (buffer == nullptr && length > 0) return kFailed;
    std::size_t done = 0;
    while (done < length) {
        const std::size_t slice = std::min(length - done, kSliceLength);
        if (RAND_bytes(buffer + done, static_cast<int>(slice)) != 1) return kFailed;
        done += slice;
    }
    return 0;
}

std::int64_t HexEncode(char* output, std::size_t capacity, const std::uint8_t* bytes,
                       std::size_t count) {
    const auto needed = static_cast<std::int64_t>(count * 2);
    if (output == nullptr && capacity == 0) return needed;
    if (output == nullptr || (bytes == nullptr && count > 0) ||
        capacity < static_cast<std::size_t>(needed))
        return kFailed;
    static constexpr char kDigits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < count; ++i) {
        // The high half comes first: byte 0xAF at index 1 puts 'a' at output[2] and 'f' at
        // output[3].
        output[2 * i] = kDigits[bytes[i] >> 4];
        output[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    return needed;
}

std::int64_t WipeMemory(void* address, std::size_t length) noexcept {
    // Length is tested before the address, so a null address with nothing to wipe succeeds.
    if (length == 0) return 0;
    if (address == nullptr) return kFailed;
    OPENSSL_cleanse(address, length);
    return 0;
}

}  // namespace vantrel::crypto

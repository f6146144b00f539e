#include "crypto/crypto_service.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>

#include "crypto/secure_memory.h"

namespace vantrel {

void crypto::CleanseMemory(void* address, std::size_t length) noexcept {
    if (address != nullptr && length > 0) OPENSSL_cleanse(address, length);
}

namespace crypto {
namespace {

// OpenSSL's update calls take int lengths; larger inputs go through in slices
// that keep whole cipher blocks and whole Base64 groups (12 divides both).
constexpr std::size_t kSliceLength = std::size_t{3} << 28;
static_assert(kSliceLength % 48 == 0);

// Fetched once: an implicit fetch on every call costs more than hashing a
// short input.
const EVP_CIPHER* Aes128CbcCipher() {
    static const EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
    return cipher;
}

const EVP_MD* Sha1() {
    static const EVP_MD* md = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    return md;
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// Base64 alphabet values; -1 for characters outside it.
constexpr std::array<std::int8_t, 256> MakeBase64Values() {
    std::array<std::int8_t, 256> values{};
    for (auto& value : values) value = -1;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}
constexpr auto kBase64Values = MakeBase64Values();

constexpr bool IsSkippedSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The alphabet by ranges rather than by kBase64Values: comparisons vectorise,
// a table lookup per character does not.
constexpr bool IsAlphabetCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return static_cast<unsigned char>((u | 0x20) - 'a') < 26 || static_cast<unsigned char>(u - '0') < 10 ||
           u == '+' || u == '/';
}

// How many characters from the start of text are in the alphabet. Most of
// a message is one such run, so it is scanned in blocks without an early
// exit, which the compiler turns into vector instructions.
std::size_t AlphabetRunLength(const char* text, std::size_t length) {
    constexpr std::size_t kBlock = 64;
    std::size_t i = 0;
    for (; i + kBlock <= length; i += kBlock) {
        unsigned char outside = 0;
        for (std::size_t j = 0; j < kBlock; ++j) outside |= !IsAlphabetCharacter(text[i + j]);
        if (outside != 0) break;
    }
    while (i < length && IsAlphabetCharacter(text[i])) ++i;
    return i;
}

std::int64_t EncodedBase64Length(std::size_t count) {
    return static_cast<std::int64_t>((count + 2) / 3 * 4);
}

// Decodes whole 4-character groups without padding straight into output.
bool DecodeGroups(std::uint8_t* output, const char* text, std::size_t length) {
    while (length > 0) {
        const std::size_t slice = std::min(length, kSliceLength);
        if (EVP_DecodeBlock(output, reinterpret_cast<const unsigned char*>(text),
                            static_cast<int>(slice)) != static_cast<int>(slice / 4 * 3))
            return false;
        output += slice / 4 * 3;
        text += slice;
        length -= slice;
    }
    return true;
}

// The last group may end in padding, for which EVP_DecodeBlock still writes
// zero bytes: decode it aside and keep only the real ones.
bool DecodeLastGroup(std::uint8_t* output, std::size_t outputLength, const char* group) {
    std::array<unsigned char, 3> bytes{};
    const bool decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(group), 4) == 3;
    if (decoded) std::memcpy(output, bytes.data(), outputLength);
    CleanseMemory(bytes.data(), bytes.size());
    return decoded;
}

}  // namespace

std::int64_t Aes128Cbc(std::uint8_t* output, const std::uint8_t* input, std::size_t length,
                       const std::uint8_t* key, bool encrypt, const char* mode,
                       const std::uint8_t* iv) {
    if (mode == nullptr || std::strcmp(mode, "CBC") != 0) return kFailed;
    if (length % kAesBlockLength != 0 || key == nullptr || iv == nullptr) return kFailed;
    if (length == 0) return 0;
    if (output == nullptr || input == nullptr || Aes128CbcCipher() == nullptr) return kFailed;

    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_CipherInit_ex(context.get(), Aes128CbcCipher(), nullptr, key, iv, encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1)
        return kFailed;

    std::size_t done = 0;
    while (done < length) {
        const std::size_t slice = std::min(length - done, kSliceLength);
        int written = 0;
        if (EVP_CipherUpdate(context.get(), output + done, &written, input + done,
                             static_cast<int>(slice)) != 1 ||
            static_cast<std::size_t>(written) != slice)
            return kFailed;
        done += slice;
    }
    int finalWritten = 0;
    std::array<unsigned char, kAesBlockLength> tail{};
    if (EVP_CipherFinal_ex(context.get(), tail.data(), &finalWritten) != 1 || finalWritten != 0)
        return kFailed;
    return 0;
}

std::int64_t DerivePbkdf2(std::uint8_t* output, std::size_t outputLength,
                          const std::uint8_t* password, std::size_t passwordLength,
                          const std::uint8_t* salt, std::size_t saltLength,
                          std::uint32_t iterations, std::uint32_t options) {
    if (options != 0 || output == nullptr || outputLength == 0 || iterations == 0) return kFailed;
    if (outputLength > INT_MAX || passwordLength > INT_MAX || saltLength > INT_MAX ||
        iterations > INT_MAX || Sha1() == nullptr)
        return kFailed;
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

std::int64_t Sha1Digest(std::uint8_t* digest, const std::uint8_t* data, std::size_t length,
                        std::uint32_t rounds) {
    if (digest == nullptr || (data == nullptr && length > 0) || rounds == 0 || Sha1() == nullptr)
        return kFailed;
    // One context for every round: a new one per round costs a third of a
    // chain's time. Freeing it wipes the state it holds, the last digest.
    std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    if (!context) return kFailed;
    for (std::uint32_t round = 0; round < rounds; ++round) {
        unsigned int written = 0;
        // The whole input is read before the digest is written, so they may alias.
        if (EVP_DigestInit_ex2(context.get(), Sha1(), nullptr) != 1 ||
            EVP_DigestUpdate(context.get(), data, length) != 1 ||
            EVP_DigestFinal_ex(context.get(), digest, &written) != 1 || written != kSha1DigestLength)
            return kFailed;
        data = digest;
        length = kSha1DigestLength;
    }
    return 0;
}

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
        output[2 * i] = kDigits[bytes[i] >> 4];
        output[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    return needed;
}

std::int64_t Base64Encode(char* output, std::size_t capacity, const std::uint8_t* bytes,
                          std::size_t count) {
    const std::int64_t needed = EncodedBase64Length(count);
    if (output == nullptr && capacity == 0) return needed;
    if (output == nullptr || (bytes == nullptr && count > 0) ||
        capacity < static_cast<std::size_t>(needed))
        return kFailed;

    // EVP_EncodeBlock writes a terminator after its text. Everything but the
    // final group is encoded in place, where that terminator lands on the
    // next group's first character; the final group goes through a buffer.
    if (count == 0) return 0;
    const std::size_t head = (count - 1) / 3 * 3;
    auto* text = reinterpret_cast<unsigned char*>(output);
    for (std::size_t done = 0; done < head;) {
        const std::size_t slice = std::min(head - done, kSliceLength);
        if (EVP_EncodeBlock(text + done / 3 * 4, bytes + done, static_cast<int>(slice)) !=
            static_cast<int>(slice / 3 * 4))
            return kFailed;
        done += slice;
    }
    std::array<unsigned char, 5> group{};
    if (EVP_EncodeBlock(group.data(), bytes + head, static_cast<int>(count - head)) != 4)
        return kFailed;
    std::memcpy(text + head / 3 * 4, group.data(), 4);
    return needed;
}

Base64Check CheckBase64(const char* text, std::size_t textLength) noexcept {
    Base64Check check;
    if (text == nullptr && textLength > 0) return {Base64Fault::BadCharacter, 0, 0};
    std::size_t data = 0;     // alphabet characters seen
    std::size_t padding = 0;  // '=' seen
    std::size_t firstPad = 0;
    int lastValue = 0;
    for (std::size_t i = 0; i < textLength;) {
        const char c = text[i];
        if (IsAlphabetCharacter(c)) {
            if (padding > 0) return {Base64Fault::MisplacedPadding, firstPad, 0};
            const std::size_t run = AlphabetRunLength(text + i, textLength - i);
            data += run;
            i += run;
            lastValue = kBase64Values[static_cast<unsigned char>(text[i - 1])];
            continue;
        }
        if (c == '=') {
            if (padding == 0) {
                firstPad = i;
                if (data % 4 < 2) return {Base64Fault::MisplacedPadding, i, 0};
            }
            ++padding;
            if ((data + padding) % 4 == 1) return {Base64Fault::MisplacedPadding, i, 0};
        } else if (!IsSkippedSpace(c)) {
            return {Base64Fault::BadCharacter, i, 0};
        }
        ++i;
    }
    if ((data + padding) % 4 != 0) return {Base64Fault::IncompleteGroup, textLength, 0};
    // A final group of two characters carries one byte, of three carries two;
    // the bits left over must be zero or two texts would decode alike.
    const std::size_t rest = data % 4;
    if ((rest == 2 && (lastValue & 0x0F) != 0) || (rest == 3 && (lastValue & 0x03) != 0)) {
        std::size_t at = padding > 0 ? firstPad : textLength;
        while (at > 0 && kBase64Values[static_cast<unsigned char>(text[at - 1])] < 0) --at;
        return {Base64Fault::StrayBits, at - 1, 0};
    }
    check.decodedLength = static_cast<std::int64_t>(data / 4 * 3 + (rest == 0 ? 0 : rest - 1));
    return check;
}

namespace {

// Whether the groups decode one to three bytes each with no fault:
// EVP_DecodeBlock refuses every character outside the alphabet but '=',
// which it takes for zero bits. Each piece is looked over for '=' while it is
// still in the cache for the decoder.
bool DecodeWholeGroups(std::uint8_t* output, const char* text, std::size_t length) {
    constexpr std::size_t kPiece = 48 * 1024;
    static_assert(kPiece % 4 == 0);
    for (std::size_t done = 0; done < length; done += kPiece) {
        const std::size_t piece = std::min(length - done, kPiece);
        if (std::memchr(text + done, '=', piece) != nullptr || !DecodeGroups(output + done / 4 * 3, text + done, piece))
            return false;
    }
    return true;
}

// Decodes text as encoders write it, whole groups and no white space, in one
// pass: all groups but the last by DecodeWholeGroups, the last one vetted by
// CheckBase64. Gives the decoded length, or kFailed for any other text.
std::int64_t DecodeUnbrokenText(std::uint8_t* output, std::size_t capacity, const char* text,
                                std::size_t textLength) {
    if (textLength < 4 || textLength % 4 != 0) return kFailed;
    const std::size_t head = textLength - 4;
    const Base64Check last = CheckBase64(text + head, 4);
    // A last group with white space in it is either all space or a fault.
    if (last.fault != Base64Fault::None || last.decodedLength == 0) return kFailed;
    const std::size_t headBytes = head / 4 * 3;
    const std::size_t decoded = headBytes + static_cast<std::size_t>(last.decodedLength);
    if (capacity < decoded) return kFailed;
    if (DecodeWholeGroups(output, text, head) &&
        DecodeLastGroup(output + headBytes, decoded - headBytes, text + head))
        return static_cast<std::int64_t>(decoded);
    CleanseMemory(output, decoded);  // no half-decoded text is left behind
    return kFailed;
}

}  // namespace

std::int64_t Base64Decode(std::uint8_t* output, std::size_t capacity, const char* text,
                          std::size_t textLength) {
    if (output != nullptr && capacity > 0 && text != nullptr) {
        if (const std::int64_t decoded = DecodeUnbrokenText(output, capacity, text, textLength); decoded > 0)
            return decoded;
    }
    const Base64Check check = CheckBase64(text, textLength);
    if (check.fault != Base64Fault::None) return kFailed;
    if (capacity == 0 || check.decodedLength == 0) return check.decodedLength;
    if (output == nullptr || capacity < static_cast<std::size_t>(check.decodedLength))
        return kFailed;

    // Text as encoders write it went the one-pass way above; what is left has
    // white space in it, which is gathered out into whole groups here.
    constexpr std::size_t kChunk = 4096;
    std::array<char, kChunk> chunk{};
    std::size_t filled = 0;
    std::size_t written = 0;
    const std::size_t decoded = static_cast<std::size_t>(check.decodedLength);
    const std::size_t groups = (decoded + 2) / 3;
    std::size_t groupsDone = 0;
    bool ok = true;
    auto flush = [&](const char* from, std::size_t length) {
        // Every group but the very last decodes in place.
        std::size_t whole = length / 4;
        const bool holdsLast = groupsDone + whole == groups;
        if (holdsLast) --whole;
        ok = ok && DecodeGroups(output + written, from, whole * 4);
        written += whole * 3;
        groupsDone += whole;
        if (holdsLast && ok) {
            ok = DecodeLastGroup(output + written, decoded - written, from + whole * 4);
            written = decoded;
            ++groupsDone;
        }
    };
    for (std::size_t i = 0; i < textLength && ok; ++i) {
        if (IsSkippedSpace(text[i])) continue;
        chunk[filled++] = text[i];
        if (filled == kChunk) {
            flush(chunk.data(), filled);
            filled = 0;
        }
    }
    if (filled > 0 && ok) flush(chunk.data(), filled);
    CleanseMemory(chunk.data(), chunk.size());
    return ok && written == decoded ? check.decodedLength : kFailed;
}

std::int64_t WipeMemory(void* address, std::size_t length) {
    if (address == nullptr && length > 0) return kFailed;
    CleanseMemory(address, length);
    return 0;
}

}  // namespace crypto
}  // namespace vantrel

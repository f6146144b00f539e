#include "crypto/base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "crypto/crypto_service.h"

namespace vantrel::crypto {
namespace {

// OpenSSL's calls take int lengths; larger texts go through in slices of
// whole groups, 3 bytes to 4 characters, so 12 divides a slice.
constexpr std::size_t kSliceLength = std::size_t{3} << 28;
static_assert(kSliceLength % 12 == 0);

std::int64_t EncodedBase64Length(std::size_t count) {
    return static_cast<std::int64_t>((count + 2) / 3 * 4);
}

}  // namespace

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

namespace {

// What each character is to the decoder: its value in the alphabet (0 to 63),
// or one of these.
constexpr std::uint8_t kSpace = 64, kPad = 65, kOutside = 66;

constexpr std::array<std::uint8_t, 256> MakeCharacterClasses() {
    std::array<std::uint8_t, 256> classes{};
    for (auto& c : classes) c = kOutside;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) classes[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    for (int c = 0; c < 256; ++c)
        if (IsBase64Space(static_cast<char>(c))) classes[static_cast<std::size_t>(c)] = kSpace;
    classes['='] = kPad;
    return classes;
}
constexpr auto kCharacterClasses = MakeCharacterClasses();

}  // namespace

Base64Decoding DecodeBase64(std::uint8_t* output, std::size_t capacity, const char* text,
                            std::size_t textLength) noexcept {
    const bool measuring = output == nullptr && capacity == 0;
    std::uint32_t bits = 0;  // the values of the group so far, six bits each
    std::size_t symbols = 0, written = 0, padding = 0, firstPad = 0, lastSymbol = 0;
    // No half-decoded text is left behind.
    const auto fail = [&](Base64Fault fault, std::size_t offset) {
        if (written > 0 && !measuring) WipeMemory(output, written);
        return Base64Decoding{fault, offset, 0, symbols};
    };
    if (text == nullptr && textLength > 0) return fail(Base64Fault::BadCharacter, 0);
    if (!measuring && output == nullptr) return fail(Base64Fault::OutputTooSmall, 0);

    const auto classOf = [&](std::size_t i) { return kCharacterClasses[static_cast<unsigned char>(text[i])]; };
    for (std::size_t i = 0; i < textLength; ++i) {
        // The bulk of a message: whole groups of four, a group at a time.
        while (symbols % 4 == 0 && padding == 0 && textLength - i >= 4 && classOf(i) < 64) {
            const std::uint8_t a = classOf(i), b = classOf(i + 1), c = classOf(i + 2), d = classOf(i + 3);
            if ((b | c | d) >= 64) break;
            bits = std::uint32_t{a} << 18 | std::uint32_t{b} << 12 | std::uint32_t{c} << 6 | d;
            if (!measuring) {
                if (capacity - written < 3) return fail(Base64Fault::OutputTooSmall, i);
                output[written] = static_cast<std::uint8_t>(bits >> 16);
                output[written + 1] = static_cast<std::uint8_t>(bits >> 8);
                output[written + 2] = static_cast<std::uint8_t>(bits);
            }
            symbols += 4;
            written += 3;
            lastSymbol = i + 3;
            i += 4;
        }
        if (i == textLength) break;
        // One character at a time: white space, padding, faults, and groups
        // broken across them.
        const std::uint8_t value = classOf(i);
        if (value < 64) {
            if (padding > 0) return fail(Base64Fault::DataAfterPadding, firstPad);
            bits = bits << 6 | value;
            lastSymbol = i;
            if (++symbols % 4 != 0) continue;
            if (!measuring) {
                if (capacity - written < 3) return fail(Base64Fault::OutputTooSmall, i);
                output[written] = static_cast<std::uint8_t>(bits >> 16);
                output[written + 1] = static_cast<std::uint8_t>(bits >> 8);
                output[written + 2] = static_cast<std::uint8_t>(bits);
            }
            written += 3;
        } else if (value == kPad) {
            // Two or three characters of a group, then padding up to four.
            if (padding == 0) firstPad = i;
            if (symbols % 4 < 2 || (symbols + ++padding) % 4 == 1) return fail(Base64Fault::MisplacedPadding, i);
        } else if (value == kSpace) {
            // Blanks come in runs, around a pasted message above all.
            while (i + 1 < textLength && classOf(i + 1) == kSpace) ++i;
        } else {
            return fail(Base64Fault::BadCharacter, i);
        }
    }
    if ((symbols + padding) % 4 != 0) return fail(Base64Fault::IncompleteGroup, textLength);

    // A final group of two characters carries one byte (12 bits, 4 unused),
    // of three two bytes (18 bits, 2 unused); the unused bits must be zero,
    // or two texts would decode alike.
    const std::size_t rest = symbols % 4;
    const std::uint32_t unused = rest == 2 ? 0x0F : rest == 3 ? 0x03 : 0;
    if ((bits & unused) != 0) return fail(Base64Fault::StrayBits, lastSymbol);
    if (rest > 0) {
        const std::size_t bytes = rest - 1;
        if (!measuring) {
            if (capacity - written < bytes) return fail(Base64Fault::OutputTooSmall, textLength);
            const std::uint32_t tail = rest == 2 ? bits >> 4 : bits >> 2;
            if (bytes == 2) output[written] = static_cast<std::uint8_t>(tail >> 8);
            output[written + bytes - 1] = static_cast<std::uint8_t>(tail);
        }
        written += bytes;
    }
    return {Base64Fault::None, 0, written, symbols};
}

std::int64_t Base64Decode(std::uint8_t* output, std::size_t capacity, const char* text,
                          std::size_t textLength) {
    const Base64Decoding decoding = DecodeBase64(capacity == 0 ? nullptr : output, capacity, text, textLength);
    return decoding.fault == Base64Fault::None ? static_cast<std::int64_t>(decoding.length) : kFailed;
}

}  // namespace vantrel::crypto

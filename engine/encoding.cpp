#include "engine/encoding.h"

#include <cstdio>

#include "crypto/crypto_service.h"
#include "engine/text_bytes.h"

namespace vantrel::basTessarine {
namespace {

using Encoder = std::int64_t (*)(char*, std::size_t, const std::uint8_t*, std::size_t);

// Both encoders answer the same two calls: how long, then the text itself.
std::string EncodeBytes(Encoder encode, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    const std::int64_t needed = encode(nullptr, 0, bytes.data(), bytes.size());
    if (needed <= 0) return {};
    std::string text(static_cast<std::size_t>(needed), ' ');
    const std::int64_t written = encode(text.data(), text.size(), bytes.data(), bytes.size());
    if (written <= 0) return {};
    text.resize(static_cast<std::size_t>(written));
    return text;
}

// The character that starts at offset, for a message to the user: quoted when
// printable, with its code point when it is not plain ASCII; a byte that
// starts no valid UTF-8 sequence is named as a byte.
std::string DescribeCharacter(std::string_view text, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    char buffer[48];
    if (lead >= 0x21 && lead < 0x7F) {
        std::snprintf(buffer, sizeof buffer, "the character '%c'", lead);
        return buffer;
    }
    // Only a whole, valid sequence is quoted: the message itself must stay valid UTF-8.
    const std::size_t length = ValidUtf8SequenceLength(
        {reinterpret_cast<const std::uint8_t*>(text.data()) + offset, text.size() - offset});
    if (length == 0) {
        std::snprintf(buffer, sizeof buffer, "the byte 0x%02X", lead);
        return buffer;
    }
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[offset + i]) & 0x3F);
    const bool printable = codePoint >= 0xA0;
    std::snprintf(buffer, sizeof buffer, "the character %s%.*s%sU+%04X", printable ? "'" : "",
                  printable ? static_cast<int>(length) : 0, text.data() + offset,
                  printable ? "' (" : "", static_cast<unsigned>(codePoint));
    std::string described = buffer;
    if (printable) described += ')';
    return described;
}

// Position of the character at offset, counted in characters from 1.
std::size_t CharacterPosition(std::string_view text, std::size_t offset) {
    std::size_t position = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++position;
    return position;
}

}  // namespace

std::string BytesToHex(std::span<const std::uint8_t> bytes) {
    return EncodeBytes(crypto::HexEncode, bytes);
}

std::string BytesToBase64(std::span<const std::uint8_t> bytes) {
    return EncodeBytes(crypto::Base64Encode, bytes);
}

ByteBuffer Base64ToBytes(std::string_view text) {
    crypto::Base64Decoding decoding;
    return Base64ToBytes(text, decoding);
}

// The service's two calls: how many bytes (the pass that finds any fault),
// then the bytes themselves.
ByteBuffer Base64ToBytes(std::string_view text, crypto::Base64Decoding& decoding) {
    decoding = crypto::DecodeBase64(nullptr, 0, text.data(), text.size());
    if (decoding.fault != crypto::Base64Fault::None || decoding.length == 0) return {};
    ByteBuffer bytes(decoding.length);
    decoding = crypto::DecodeBase64(bytes.data(), bytes.size(), text.data(), text.size());
    if (decoding.fault != crypto::Base64Fault::None || decoding.length == 0) return {};
    bytes.resize(decoding.length);
    return bytes;
}

std::string DescribeBase64Fault(std::string_view text, const crypto::Base64Decoding& decoding) {
    const std::string at = decoding.offset < text.size()
                               ? " at position " + std::to_string(CharacterPosition(text, decoding.offset))
                               : std::string();
    switch (decoding.fault) {
        case crypto::Base64Fault::None:
        case crypto::Base64Fault::OutputTooSmall:
            return {};
        case crypto::Base64Fault::BadCharacter:
            return "it is not Base64: " + DescribeCharacter(text, decoding.offset) + at +
                   " is not in the Base64 alphabet";
        case crypto::Base64Fault::MisplacedPadding:
            return "it is not Base64: the padding '='" + at + " stands where no group of four can end";
        case crypto::Base64Fault::DataAfterPadding:
            return "it is not Base64: more text follows the padding '='" + at + ", which ends the text";
        case crypto::Base64Fault::IncompleteGroup:
            return "it is not Base64: it ends inside a group of four characters, as if cut short";
        case crypto::Base64Fault::StrayBits:
            return "it is not Base64: " + DescribeCharacter(text, decoding.offset) + at +
                   " before the padding carries bits that no byte uses";
    }
    return {};
}

}  // namespace vantrel::basTessarine

#include "engine/encoding.h"

#include "crypto/crypto_service.h"

namespace vantrel::basTessarine {
namespace {

using Encoder = std::int64_t (*)(char*, std::size_t, const std::uint8_t*, std::size_t);

// Both encoders answer the same two calls: how long, then the text itself.
template <typename Text>
Text EncodeBytes(Encoder encode, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    const std::int64_t needed = encode(nullptr, 0, bytes.data(), bytes.size());
    if (needed <= 0) return {};
    Text text(static_cast<std::size_t>(needed), ' ');
    const std::int64_t written = encode(text.data(), text.size(), bytes.data(), bytes.size());
    if (written <= 0) return {};
    text.resize(static_cast<std::size_t>(written));
    return text;
}

}  // namespace

SecretString BytesToHex(std::span<const std::uint8_t> bytes) {
    return EncodeBytes<SecretString>(crypto::HexEncode, bytes);
}

std::string BytesToBase64(std::span<const std::uint8_t> bytes) {
    return EncodeBytes<std::string>(crypto::Base64Encode, bytes);
}

// One pass into room for the most the text can decode to, 3 bytes for every
// 4 characters: the pass that decodes also finds any fault, and stops there.
ByteBuffer Base64ToBytes(std::string_view text, crypto::Base64Decoding* decoding) {
    ByteBuffer bytes(text.size() / 4 * 3);
    // Text too short for a group decodes to nothing, and is only looked over.
    crypto::Base64Decoding found = bytes.empty()
                                       ? crypto::DecodeBase64(nullptr, 0, text.data(), text.size())
                                       : crypto::DecodeBase64(bytes.data(), bytes.size(), text.data(), text.size());
    bytes.resize(found.length);  // none on a fault
    if (decoding != nullptr) *decoding = found;
    return bytes;
}

}  // namespace vantrel::basTessarine

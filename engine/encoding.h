// Conversions between byte buffers and display text: hexadecimal for the IV
// and the key, Base64 for the encrypted message.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "crypto/base64.h"
#include "engine/wiping_storage.h"

namespace vantrel::basTessarine {

// Lower-case hexadecimal, two digits per byte; empty for an empty buffer.
// In wiping storage: the bytes may be a key.
SecretString BytesToHex(std::span<const std::uint8_t> bytes);

// Base64 (RFC 4648, '=' padding, one line); empty for an empty buffer.
std::string BytesToBase64(std::span<const std::uint8_t> bytes);

// The decoded bytes, or an empty buffer for text that is not Base64. White
// space anywhere is skipped. Given decoding, tells there why a text was
// refused (its first fault and where it stands), found by the one pass that
// decodes it.
ByteBuffer Base64ToBytes(std::string_view text, crypto::Base64Decoding* decoding = nullptr);

}  // namespace vantrel::basTessarine

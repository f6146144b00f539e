// Conversions between byte buffers and display text: hexadecimal for the IV
// and the key, Base64 for the encrypted message.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "crypto/base64.h"
#include "crypto/secure_memory.h"

namespace vantrel::basTessarine {

// Lower-case hexadecimal, two digits per byte; empty for an empty buffer.
// In wiping storage: the bytes may be a key.
SecretString BytesToHex(std::span<const std::uint8_t> bytes);

// Base64 (RFC 4648, '=' padding, one line); empty for an empty buffer.
std::string BytesToBase64(std::span<const std::uint8_t> bytes);

// The decoded bytes, or an empty buffer for text that is not Base64. Spaces,
// tabs and line breaks anywhere are skipped.
ByteBuffer Base64ToBytes(std::string_view text);

// As above, and tells in decoding why a text was refused (its fault and
// where it stands), found by the same pass that measured it.
ByteBuffer Base64ToBytes(std::string_view text, crypto::Base64Decoding& decoding);

}  // namespace vantrel::basTessarine

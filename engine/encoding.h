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
// tabs and line breaks anywhere are skipped. Given decoding, tells there why
// a text was refused (its fault and where it stands), found by the same pass
// that measured it.
ByteBuffer Base64ToBytes(std::string_view text, crypto::Base64Decoding* decoding = nullptr);

// Into storage the caller gives, which holds the most the text can decode to
// (3 bytes for every 4 characters other than white space): one call, with no
// measuring first. The count of bytes written, or 0 for text that is not
// Base64 or does not fit, and nothing decoded is then left in output.
std::size_t Base64ToBytes(std::string_view text, std::span<std::uint8_t> output);

}  // namespace vantrel::basTessarine

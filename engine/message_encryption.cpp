#include <cstring>
#include <new>

#include "crypto/crypto_service.h"
#include "engine/encoding.h"
#include "engine/message_cipher.h"
#include "engine/text_bytes.h"
#include "engine/wipe.h"

namespace vantrel {
namespace {

EncryptResult EncryptFailure(const char* text) {
    EncryptResult result;
    result.failure = Failure{"Encrypt", text, ErrorSeverity::Error};
    return result;
}

// Fills result, or leaves it empty and gives the failure's text.
const char* SealMessage(const std::string& message, const std::string& password, KeyDerivationMethod method,
                        EncryptResult& result) {
    const ByteBuffer passwordBytes = TextToBytes(password);

    // One buffer holds the whole encrypted message: the IV, then the padded
    // message bytes, which the cipher turns into ciphertext where they stand.
    // Its storage is wiped when it goes, like every ByteBuffer's.
    const std::size_t n = message.size();
    const std::size_t p = kCipherBlockLength - n % kCipherBlockLength;
    // Filled by memcpy: a vector with its own allocator copies a range in
    // byte by byte, at a fraction of the speed.
    ByteBuffer sealed(kIvLength + n + p);
    std::memcpy(sealed.data() + kIvLength, message.data(), n);
    std::memset(sealed.data() + kIvLength + n, static_cast<int>(p), p);

    if (crypto::RandomBytes(sealed.data(), kIvLength) != 0)
        return "The system's random source failed, so no IV could be drawn and no message was made.";
    const std::span<const std::uint8_t> iv(sealed.data(), kIvLength);

    const ByteBuffer key = DeriveMessageKey(method, passwordBytes, iv);
    std::uint8_t* body = sealed.data() + kIvLength;
    if (key.size() != kMessageKeyLength ||
        crypto::Aes128Cbc(body, body, n + p, key.data(), true, "CBC", iv.data()) != 0)
        return "The cryptographic library failed; no message was made.";
    result.ivHex = basTessarine::BytesToHex(iv);
    result.keyHex = basTessarine::BytesToHex(key);
    result.messageBase64 = basTessarine::BytesToBase64(sealed);
    return nullptr;
}

}  // namespace

EncryptResult EncryptMessage(const std::string& message, const std::string& password,
                             KeyDerivationMethod method) noexcept {
    EncryptResult result;
    try {
        if (const char* failure = SealMessage(message, password, method, result)) return EncryptFailure(failure);
    } catch (const std::bad_alloc&) {
        // The buffers have wiped themselves as they went; the key's digits
        // may already stand in the result.
        basWipe::WipeString(result.keyHex);
        return EncryptFailure(kNotEnoughMemoryText);
    }
    return result;
}

}  // namespace vantrel

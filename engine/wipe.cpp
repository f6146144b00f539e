/*
 * Every wipe here ends in crypto::WipeMemory.
 */
#include "engine/wipe.h"

#include "crypto/crypto_service.h"

namespace vantrel::basWipe {

void WipeBytes(ByteBuffer& bytes) noexcept { WipeMemory(bytes.data(), bytes.size()); }

void WipeString(SecretString& text) noexcept {
    // Up to capacity, not size: characters of an earlier, longer text may remain past the end.
    WipeMemory(text.data(), text.capacity());
    text.clear();
}

void WipeMemory(void* address, std::size_t length) noexcept { crypto::WipeMemory(address, length); }

}  // namespace vantrel::basWipe

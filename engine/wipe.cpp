#include "engine/wipe.h"

#include "crypto/crypto_service.h"

namespace vantrel::basWipe {

void WipeBytes(ByteBuffer& buffer) {
    if (!buffer.empty()) crypto::WipeMemory(buffer.data(), buffer.size());
}

void WipeString(std::string& text) {
    // The whole capacity, not just the size: an earlier, longer content may
    // still stand past the end. Short texts live inside the object itself,
    // and data() reaches them there too.
    crypto::WipeMemory(text.data(), text.capacity());
    text.clear();
}

void WipeMemory(void* address, std::size_t length) noexcept {
    if (length != 0) crypto::WipeMemory(address, length);
}

}  // namespace vantrel::basWipe

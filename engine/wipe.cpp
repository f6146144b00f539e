#include "engine/wipe.h"

namespace vantrel::basWipe {

void WipeBytes(ByteBuffer& bytes) noexcept { WipeMemory(bytes.data(), bytes.size()); }

void WipeString(SecretString& text) noexcept {
    WipeMemory(text.data(), text.capacity());
    text.clear();
}

void WipeMemory(void* address, std::size_t length) noexcept { crypto::WipeMemory(address, length); }

}  // namespace vantrel::basWipe

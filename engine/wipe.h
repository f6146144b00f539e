// Wiping of storage the engine does not own. The engine's own buffers and
// texts (ByteBuffer, SecretString) wipe whatever storage they release, so
// nothing of theirs needs wiping by hand.
#pragma once

#include <cstddef>

namespace vantrel::basWipe {

// Overwrites length bytes at address: for storage of a type the engine does
// not know, such as the window's UTF-16 copies of box texts.
void WipeMemory(void* address, std::size_t length) noexcept;

}  // namespace vantrel::basWipe

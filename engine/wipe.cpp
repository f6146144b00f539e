/*
 * Passes the wipe on to the crypto library, which does the overwriting, and drops its status.
 */
#include "engine/wipe.h"

#include "crypto/secure_memory.h"

namespace vantrel::basWipe {

void WipeMemory(void* address, std::size_t length) noexcept { crypto::WipeMemory(address, length); }

}  // namespace vantrel::basWipe

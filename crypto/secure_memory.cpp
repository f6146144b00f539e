#include "crypto/secure_memory.h"

#include <openssl/crypto.h>

namespace vantrel::crypto {

void CleanseMemory(void* address, std::size_t length) noexcept {
    if (address != nullptr && length > 0) OPENSSL_cleanse(address, length);
}

}  // namespace vantrel::crypto

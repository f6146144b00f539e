/*
 * Wipes memory through OpenSSL's cleanse, and advises the kernel on huge pages where the platform
 * defines MADV_HUGEPAGE.
 */
#include "crypto/secure_memory.h"

#include <openssl/crypto.h>
#include <sys/mman.h>

#include <cstdint>

namespace vantrel::crypto {

std::int64_t WipeMemory(void* address, std::size_t length) noexcept {
    if (length == 0) return 0;
    if (address == nullptr) return kFailed;
    OPENSSL_cleanse(address, length);
    return 0;
}

void AdviseHugePages(void* address, std::size_t length) noexcept {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(address);
    // The start is rounded up and the end down, so only whole pages inside the block are advised:
    // 3 MiB to 9 MiB becomes 4 MiB to 8 MiB.
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (start + length) & ~(kHugePage - 1);
    // The result is not looked at: declined advice leaves ordinary pages.
    if (first < last) (void)madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)address;
    (void)length;
#endif
}

}  // namespace vantrel::crypto

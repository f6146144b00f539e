#include "support/failing_calls.h"

#include <dlfcn.h>
#include <openssl/evp.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace vantrel::testing {
namespace {

std::atomic<bool> cipherFails{false};
// 0: no allocation fails.
std::atomic<std::size_t> failingFrom{0};

// The allocation of this thread that is to fail, counted from 1 (0: none),
// and those made since it was chosen.
thread_local std::size_t failingNth = 0, madeSince = 0;

void* Allocate(std::size_t size) {
    const std::size_t from = failingFrom.load(std::memory_order_relaxed);
    if (from != 0 && size >= from) throw std::bad_alloc();
    if (failingNth != 0 && ++madeSince == failingNth) throw std::bad_alloc();
    if (void* block = std::malloc(size != 0 ? size : 1)) return block;
    throw std::bad_alloc();
}

}  // namespace

FailingCipherLibrary::FailingCipherLibrary() { cipherFails = true; }
FailingCipherLibrary::~FailingCipherLibrary() { cipherFails = false; }

FailingLargeAllocations::FailingLargeAllocations(std::size_t from) { failingFrom = from; }
FailingLargeAllocations::~FailingLargeAllocations() { failingFrom = 0; }

FailingOperatorNew::FailingOperatorNew(std::size_t nth) {
    madeSince = 0;
    failingNth = nth;
}
FailingOperatorNew::~FailingOperatorNew() { failingNth = 0; }
bool FailingOperatorNew::Failed() const { return madeSince >= failingNth; }

}  // namespace vantrel::testing

extern "C" EVP_CIPHER_CTX* EVP_CIPHER_CTX_new(void) {
    using Make = EVP_CIPHER_CTX* (*)();
    static const auto real = reinterpret_cast<Make>(dlsym(RTLD_NEXT, "EVP_CIPHER_CTX_new"));
    if (vantrel::testing::cipherFails || real == nullptr) return nullptr;
    return real();
}

// The plain and nothrow forms over malloc and free, the sized deletes
// included, so that each block is freed by the allocator that made it (the
// sanitizers check).
void* operator new(std::size_t size) { return vantrel::testing::Allocate(size); }
void* operator new[](std::size_t size) { return vantrel::testing::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return vantrel::testing::Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

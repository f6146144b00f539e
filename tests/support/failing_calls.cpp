/*
 * Replaces the global operator new and delete and OpenSSL's EVP_CIPHER_CTX_new for the whole
 * executable, so that a test can make them fail. The guard objects only set switches, which the
 * replacements read at each call. The cipher and size switches act on all threads, the
 * nth-allocation count on its own thread alone. Destructors clear a switch instead of restoring
 * its earlier value, so two guards of one kind must not overlap.
 */
#include "support/failing_calls.h"

#include <dlfcn.h>
#include <link.h>
#include <openssl/evp.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vantrel::testing {
namespace {

std::atomic<bool> cipherFails{false};
// 0: no allocation fails.
std::atomic<std::size_t> failingFrom{0};

// The allocation of this thread that is to fail, counted from 1 (0: none),
// and those made since it was chosen.
thread_local std::size_t failingNth = 0, madeSince = 0;

// The code of Qt's libraries, found once the first FailingOperatorNew is made.
struct CodeRange {
    std::uintptr_t from, to;
};
// Fixed storage, so that noting ranges allocates nothing. Ranges past the 64th are dropped, and
// allocations from them count like the program's own.
std::array<CodeRange, 64> qtCode;
std::size_t qtCodeRanges = 0;

int NoteQtCode(dl_phdr_info* library, std::size_t, void*) {
    if (std::strstr(library->dlpi_name, "/libQt6") == nullptr) return 0;
    for (int i = 0; i < library->dlpi_phnum && qtCodeRanges < qtCode.size(); ++i) {
        const ElfW(Phdr)& segment = library->dlpi_phdr[i];
        // Return addresses lie only in executable segments, so the others need no entry.
        if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0) continue;
        const std::uintptr_t from = library->dlpi_addr + segment.p_vaddr;
        qtCode[qtCodeRanges++] = {from, from + segment.p_memsz};
    }
    return 0;
}

bool InQt(const void* code) {
    const auto at = reinterpret_cast<std::uintptr_t>(code);
    for (std::size_t i = 0; i < qtCodeRanges; ++i)
        if (qtCode[i].from <= at && at < qtCode[i].to) return true;
    return false;
}

// caller: the code that asked operator new.
void* Allocate(std::size_t size, const void* caller) {
    const std::size_t from = failingFrom.load(std::memory_order_relaxed);
    if (from != 0 && size >= from) throw std::bad_alloc();
    // The order matters: a call from Qt stops before ++madeSince and leaves the count alone. With
    // failingNth 3, the third counted call throws and the fourth, at 4, succeeds again.
    if (failingNth != 0 && !InQt(caller) && ++madeSince == failingNth) throw std::bad_alloc();
    // malloc(0) may give null, which would pass for exhausted memory; operator new must give a
    // real block.
    if (void* block = std::malloc(size != 0 ? size : 1)) return block;
    throw std::bad_alloc();
}

}  // namespace

FailingCipherLibrary::FailingCipherLibrary() { cipherFails = true; }
FailingCipherLibrary::~FailingCipherLibrary() { cipherFails = false; }

FailingLargeAllocations::FailingLargeAllocations(std::size_t from) { failingFrom = from; }
FailingLargeAllocations::~FailingLargeAllocations() { failingFrom = 0; }

FailingOperatorNew::FailingOperatorNew(std::size_t nth) {
    // Done before failingNth is set. Qt libraries loaded after ranges were found are not noted.
    if (qtCodeRanges == 0) dl_iterate_phdr(NoteQtCode, nullptr);
    madeSince = 0;
    failingNth = nth;
}
FailingOperatorNew::~FailingOperatorNew() { failingNth = 0; }
// The count runs on past nth, hence >=. It is thread-local, so ask on the thread that made the
// object.
bool FailingOperatorNew::Failed() const { return madeSince >= failingNth; }

}  // namespace vantrel::testing

extern "C" EVP_CIPHER_CTX* EVP_CIPHER_CTX_new(void) {
    using Make = EVP_CIPHER_CTX* (*)();
    // RTLD_NEXT skips this definition, which a plain lookup could find again and so recurse.
    static const auto real = reinterpret_cast<Make>(dlsym(RTLD_NEXT, "EVP_CIPHER_CTX_new"));
    if (vantrel::testing::cipherFails || real == nullptr) return nullptr;
    return real();
}

// The plain and nothrow forms over malloc and free, the sized deletes
// included, so that each block is freed by the allocator that made it (the
// sanitizers check).
void* operator new(std::size_t size) { return vantrel::testing::Allocate(size, __builtin_return_address(0)); }
// The return address is taken here, since inside Allocate it would point into this operator, never
// into Qt.
void* operator new[](std::size_t size) { return vantrel::testing::Allocate(size, __builtin_return_address(0)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return vantrel::testing::Allocate(size, __builtin_return_address(0));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return vantrel::testing::Allocate(size, __builtin_return_address(0));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

/*
 * Keeps a running total of heap bytes and its highest value, fed by replacements for the global
 * operator new and delete and by hooks handed to libcrypto. Each block is added after it is
 * allocated and subtracted before it is freed, while its size can still be read. To measure one
 * job, read HeapInUse, call ResetHeapPeak, run the job and subtract the first reading from
 * HeapPeak.
 */
#include "heap_counter.h"

#include <malloc.h>
#include <openssl/crypto.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace vantrel::bench {
namespace {

// Blocks are measured by malloc_usable_size, so that a free needs no size.
std::atomic<std::size_t> inUse{0};
// Both counters are constant-initialised, so allocations made before main are counted correctly.
std::atomic<std::size_t> peak{0};

void Count(void* block) {
    if (block == nullptr) return;
    const std::size_t size = malloc_usable_size(block);
    const std::size_t now = inUse.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t seen = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once another thread has stored a higher
    // peak: with now at 300 and seen reloaded as 350, nothing is written.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

void Uncount(void* block) {
    if (block != nullptr) inUse.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
}

// Zero bytes become one, as operator new must return a non-null pointer. Both branches give blocks
// that std::free accepts, so Release serves every form of delete.
void* Allocate(std::size_t size, std::size_t alignment = 0) {
    void* block = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        block = std::malloc(size == 0 ? 1 : size);
    } else if (posix_memalign(&block, alignment, size == 0 ? 1 : size) != 0) {
        block = nullptr;
    }
    if (block == nullptr) throw std::bad_alloc();
    Count(block);
    return block;
}

void Release(void* block) noexcept {
    Uncount(block);
    std::free(block);
}

void* CountedMalloc(std::size_t size, const char*, int) {
    void* block = std::malloc(size);
    Count(block);
    return block;
}
void* CountedRealloc(void* block, std::size_t size, const char*, int) {
    // Must come first, since the old block may be gone after realloc. If realloc fails, the old
    // block still lives and is counted again; with size 0 a null result means it was freed.
    Uncount(block);
    void* moved = std::realloc(block, size);
    Count(moved != nullptr ? moved : (size == 0 ? nullptr : block));
    return moved;
}
void CountedFree(void* block, const char*, int) { Release(block); }

}  // namespace

bool CountOpenSslAllocations() { return CRYPTO_set_mem_functions(CountedMalloc, CountedRealloc, CountedFree) == 1; }

std::size_t HeapInUse() { return inUse.load(std::memory_order_relaxed); }
std::size_t HeapPeak() { return peak.load(std::memory_order_relaxed); }
// Starting from the present use, not zero, keeps the peak from falling below what is already held.
void ResetHeapPeak() { peak.store(HeapInUse(), std::memory_order_relaxed); }

}  // namespace vantrel::bench

using vantrel::bench::Allocate;
using vantrel::bench::Release;

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
// A nothrow form must report failure as null, so the exception from Allocate stops here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try { return Allocate(size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try { return Allocate(size); } catch (...) { return nullptr; }
}
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Release(block); }

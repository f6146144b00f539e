#include "support/freed_blocks.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

// glibc's own allocator, under the names it keeps for allocators that
// replace it (ELF symbol interposition, glibc manual "Replacing malloc").
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}

namespace vantrel::testing {

// Copies of freed blocks, one after another with a separator between them so
// that no marker is found across the join of two blocks. Grown with glibc's
// own realloc: it is filled from inside free.
struct Journal {
    unsigned char* bytes = nullptr;
    std::size_t size = 0, capacity = 0;

    void Append(const void* from, std::size_t length) {
        if (size + length > capacity) {
            capacity = std::max(2 * capacity, size + length + (1 << 20));
            bytes = static_cast<unsigned char*>(__libc_realloc(bytes, capacity));
            if (bytes == nullptr) std::abort();
        }
        std::memcpy(bytes + size, from, length);
        size += length;
    }
};

namespace {

constexpr unsigned char kSeparator[32] = {0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5,
                                          0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5,
                                          0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5};

Journal* recording = nullptr;  // where freed blocks go now, if anywhere
// Blocks may be freed on any thread; the journal takes one at a time.
std::atomic_flag journalBusy = ATOMIC_FLAG_INIT;

// In front of every block: where its allocation starts, and the size asked
// for, so that exactly the bytes the program could write are copied. Blocks
// start zero-filled: whatever is found in one was put there while it lived.
struct Header {
    void* base;
    std::size_t size;
};
constexpr std::size_t kHeader = 16;
static_assert(sizeof(Header) <= kHeader);

Header& HeaderOf(void* block) { return *reinterpret_cast<Header*>(static_cast<unsigned char*>(block) - kHeader); }

// The allocation that is to fail, counted from 1, and those made so far.
std::atomic<std::size_t> failingAllocation{0};
std::atomic<std::size_t> allocationsMade{0};

bool FailsNow() {
    const std::size_t nth = failingAllocation.load(std::memory_order_relaxed);
    return nth != 0 && allocationsMade.fetch_add(1, std::memory_order_relaxed) + 1 == nth;
}

void* AllocateBlock(std::size_t size, std::size_t alignment = kHeader) {
    if (FailsNow()) return nullptr;
    if (alignment < kHeader) alignment = kHeader;
    const std::size_t total = kHeader + size + (alignment - kHeader);
    if (total < size) return nullptr;
    auto* base = static_cast<unsigned char*>(__libc_calloc(1, total));
    if (base == nullptr) return nullptr;
    auto start = reinterpret_cast<std::uintptr_t>(base) + kHeader;
    start = (start + alignment - 1) / alignment * alignment;
    void* block = reinterpret_cast<void*>(start);
    HeaderOf(block) = {base, size};
    return block;
}

void FreeBlock(void* block) {
    if (block == nullptr) return;
    const Header header = HeaderOf(block);
    if (recording != nullptr) {
        while (journalBusy.test_and_set(std::memory_order_acquire)) {
        }
        if (recording != nullptr) {
            recording->Append(block, header.size);
            recording->Append(kSeparator, sizeof kSeparator);
        }
        journalBusy.clear(std::memory_order_release);
    }
    __libc_free(header.base);
}

// Always moves, so that the old block passes through FreeBlock like any other.
void* ReallocateBlock(void* block, std::size_t size) {
    if (block == nullptr) return AllocateBlock(size);
    if (size == 0) {
        FreeBlock(block);
        return nullptr;
    }
    void* moved = AllocateBlock(size);
    if (moved == nullptr) return nullptr;
    std::memcpy(moved, block, std::min(size, HeaderOf(block).size));
    FreeBlock(block);
    return moved;
}

bool IsPowerOfTwo(std::size_t n) { return n != 0 && (n & (n - 1)) == 0; }

}  // namespace

FreedBlocks::FreedBlocks() : journal_(new Journal) {
    while (journalBusy.test_and_set(std::memory_order_acquire)) {
    }
    recording = journal_;
    journalBusy.clear(std::memory_order_release);
}

FreedBlocks::~FreedBlocks() {
    Stop();
    __libc_free(journal_->bytes);
    delete journal_;
}

void FreedBlocks::Stop() {
    while (journalBusy.test_and_set(std::memory_order_acquire)) {
    }
    if (recording == journal_) recording = nullptr;
    journalBusy.clear(std::memory_order_release);
}

bool FreedBlocks::Hold(std::span<const std::uint8_t> marker) const {
    return !marker.empty() && journal_->size != 0 &&
           memmem(journal_->bytes, journal_->size, marker.data(), marker.size()) != nullptr;
}

bool FreedBlocks::Hold(std::string_view marker) const {
    return Hold({reinterpret_cast<const std::uint8_t*>(marker.data()), marker.size()});
}

bool FreedBlocks::HoldUtf16(std::string_view asciiMarker) const {
    std::string units;
    for (const char c : asciiMarker) {
        units += c;
        units += '\0';
    }
    return Hold(units);
}

FailingAllocation::FailingAllocation(std::size_t nth) {
    allocationsMade.store(0);
    failingAllocation.store(nth);
}

FailingAllocation::~FailingAllocation() { failingAllocation.store(0); }

bool FailingAllocation::Failed() const { return allocationsMade.load() >= failingAllocation.load(); }

}  // namespace vantrel::testing

using vantrel::testing::AllocateBlock;
using vantrel::testing::FreeBlock;
using vantrel::testing::HeaderOf;
using vantrel::testing::IsPowerOfTwo;
using vantrel::testing::ReallocateBlock;

// The whole C allocator, so that no block allocated here is ever freed by
// glibc's own free, nor one of glibc's by this one.
extern "C" {
void* malloc(std::size_t size) { return AllocateBlock(size); }
void free(void* block) { FreeBlock(block); }
void* calloc(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    return AllocateBlock(count * size);
}
void* realloc(void* block, std::size_t size) { return ReallocateBlock(block, size); }
void* reallocarray(void* block, std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) {
        errno = ENOMEM;
        return nullptr;
    }
    return ReallocateBlock(block, count * size);
}
void* memalign(std::size_t alignment, std::size_t size) { return AllocateBlock(size, alignment); }
void* aligned_alloc(std::size_t alignment, std::size_t size) { return AllocateBlock(size, alignment); }
int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
    if (!IsPowerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
    *block = AllocateBlock(size, alignment);
    return *block != nullptr ? 0 : ENOMEM;
}
void* valloc(std::size_t size) { return AllocateBlock(size, 4096); }
void* pvalloc(std::size_t size) { return AllocateBlock((size + 4095) / 4096 * 4096, 4096); }
std::size_t malloc_usable_size(void* block) { return block != nullptr ? HeaderOf(block).size : 0; }
}

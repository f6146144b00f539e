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
    // When not empty, the only blocks kept are those holding one of these
    // markers, as UTF-16 or spaced out.
    std::vector<std::string> watched, watchedUtf16;
    std::size_t leftOut = 0;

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

// The marker's characters as UTF-16 units `stride` bytes apart from `at` on.
bool SpacedOutAt(const unsigned char* at, const unsigned char* end, std::string_view marker, std::size_t stride) {
    for (std::size_t k = 0; k < marker.size(); ++k) {
        if (at + k * stride + 1 >= end || at[k * stride] != static_cast<unsigned char>(marker[k]) ||
            at[k * stride + 1] != 0)
            return false;
    }
    return true;
}

bool HoldsSpacedOut(const unsigned char* bytes, std::size_t size, std::string_view marker) {
    if (marker.empty() || size == 0) return false;
    const unsigned char* const end = bytes + size;
    for (const unsigned char* at = bytes;
         (at = static_cast<const unsigned char*>(std::memchr(at, static_cast<unsigned char>(marker[0]), end - at))) != nullptr;
         ++at)
        for (std::size_t stride = 4; stride <= 24; stride += 2)
            if (SpacedOutAt(at, end, marker, stride)) return true;
    return false;
}

std::string Utf16Of(std::string_view ascii) {
    std::string units;
    for (const char c : ascii) {
        units += c;
        units += '\0';
    }
    return units;
}

// Called from inside free: allocates nothing.
bool Keeps(const Journal& journal, const void* block, std::size_t size) {
    if (journal.watched.empty()) return true;
    const auto* bytes = static_cast<const unsigned char*>(block);
    for (std::size_t i = 0; i < journal.watched.size(); ++i)
        if (memmem(bytes, size, journal.watchedUtf16[i].data(), journal.watchedUtf16[i].size()) != nullptr ||
            HoldsSpacedOut(bytes, size, journal.watched[i]))
            return true;
    return false;
}

constexpr unsigned char kSeparator[32] = {0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5,
                                          0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5,
                                          0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5};

Journal* recording = nullptr;  // where freed blocks go now, if anywhere
// The stretches of code whose own frees are left out of every journal; an
// empty one (end 0) is none.
struct CodeRange {
    std::atomic<std::uintptr_t> start{0}, end{0};
};
constexpr std::size_t kMostLeftOutRanges = 4;
CodeRange leftOut[kMostLeftOutRanges];
std::atomic<std::size_t> leftOutCount{0};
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

bool IsLeftOut(const void* freedFrom) {
    const auto at = reinterpret_cast<std::uintptr_t>(freedFrom);
    const std::size_t count = leftOutCount.load(std::memory_order_acquire);
    for (std::size_t i = 0; i < count; ++i)
        if (at >= leftOut[i].start.load(std::memory_order_relaxed) && at < leftOut[i].end.load(std::memory_order_relaxed))
            return true;
    return false;
}

// freedFrom: the return address of the call of free, or null.
void FreeBlock(void* block, const void* freedFrom = nullptr) {
    if (block == nullptr) return;
    const Header header = HeaderOf(block);
    if (recording != nullptr) {
        while (journalBusy.test_and_set(std::memory_order_acquire)) {
        }
        if (recording != nullptr && IsLeftOut(freedFrom)) {
            ++recording->leftOut;
        } else if (recording != nullptr && Keeps(*recording, block, header.size)) {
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

FreedBlocks::FreedBlocks(std::vector<std::string> watchedAsciiMarkers) : journal_(new Journal) {
    for (const std::string& marker : watchedAsciiMarkers) journal_->watchedUtf16.push_back(Utf16Of(marker));
    journal_->watched = std::move(watchedAsciiMarkers);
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

bool FreedBlocks::HoldUtf16(std::string_view asciiMarker) const { return Hold(Utf16Of(asciiMarker)); }

bool FreedBlocks::HoldSpacedOut(std::string_view asciiMarker) const {
    return HoldsSpacedOut(journal_->bytes, journal_->size, asciiMarker);
}

std::size_t FreedBlocks::LeftOut() const { return journal_->leftOut; }

void LeaveOutBlocksFreedBy(const void* start, std::size_t size) {
    const std::size_t i = leftOutCount.load();
    if (i == kMostLeftOutRanges) std::abort();
    leftOut[i].start.store(reinterpret_cast<std::uintptr_t>(start));
    leftOut[i].end.store(reinterpret_cast<std::uintptr_t>(start) + size);
    leftOutCount.store(i + 1, std::memory_order_release);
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
void free(void* block) { FreeBlock(block, __builtin_return_address(0)); }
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

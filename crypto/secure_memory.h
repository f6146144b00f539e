// Storage for secrets: every byte a container releases is wiped first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace vantrel {

namespace crypto {
// Overwrites memory in a way the optimiser may not drop.
void CleanseMemory(void* address, std::size_t length) noexcept;

// Blocks from this size on are asked to be backed by huge pages.
constexpr std::size_t kHugePageAdviceLength = std::size_t{4} << 20;

// Asks the kernel to back the whole 2 MiB pages inside a block with huge
// pages when it first touches them: touching fresh memory costs as much as
// encrypting it, and a huge page is one fault where small ones are 512.
// Advice only; where the kernel declines, nothing changes.
void AdviseHugePages(void* address, std::size_t length) noexcept;

// A string of length NULs whose storage, if long, had that advice before
// the first touch.
inline std::string MakeAdvisedString(std::size_t length) {
    std::string text;
    text.reserve(length);
    if (length >= kHugePageAdviceLength) AdviseHugePages(text.data(), length);
    text.resize(length);
    return text;
}
}  // namespace crypto

// An allocator whose deallocate wipes the block before freeing it. Growth,
// shrink_to_fit and destruction all pass through here, so a container that uses
// it leaves no copy of its contents behind in freed memory.
template <typename T>
struct WipingAllocator {
    using value_type = T;

    WipingAllocator() noexcept = default;
    template <typename U>
    WipingAllocator(const WipingAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        T* const block = static_cast<T*>(::operator new(count * sizeof(T)));
        if (count * sizeof(T) >= crypto::kHugePageAdviceLength) crypto::AdviseHugePages(block, count * sizeof(T));
        return block;
    }
    void deallocate(T* block, std::size_t count) noexcept {
        crypto::CleanseMemory(block, count * sizeof(T));
        ::operator delete(block);
    }

    template <typename U>
    bool operator==(const WipingAllocator<U>&) const noexcept { return true; }
};

// A sequence of bytes whose storage is wiped on every release. New bytes are
// zero-filled (resize value-initialises).
using ByteBuffer = std::vector<std::uint8_t, WipingAllocator<std::uint8_t>>;

}  // namespace vantrel

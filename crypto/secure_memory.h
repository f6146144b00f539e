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
        return static_cast<T*>(::operator new(count * sizeof(T)));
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

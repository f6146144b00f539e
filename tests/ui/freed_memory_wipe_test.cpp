// The program's free and realloc (ui/freed_memory_wipe.cpp), linked in here
// as in the program: what a block held is gone from the heap once it is
// freed or grown out of. The test reads a block after freeing it, which only
// works because glibc keeps small and medium blocks mapped in its heap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view kMarker = "freed-MARKER-0b6e93a1d2c4f857-freed";

// Writes the marker where the optimiser cannot take the store for dead.
void Plant(char* block, std::size_t at) {
    std::memcpy(block + at, kMarker.data(), kMarker.size());
    asm volatile("" : : "r"(block) : "memory");
}

// The block's address, by a road the compiler cannot trace back to the
// pointer that is then freed: the test means to look where it was.
char* LookOnceFreed(char* block) {
    asm volatile("" : "+r"(block));
    return block;
}

// glibc reuses a freed block's first 16 bytes for its own links.
bool StillHolds(const char* block, std::size_t size) {
    asm volatile("" : : "r"(block) : "memory");
    return memmem(block + 16, size - 16, kMarker.data(), kMarker.size()) != nullptr;
}

TEST(FreedMemoryWipe, FreeLeavesNothingOfABlockOfAnyHeapSize) {
    // A thread cache block, a bin block and one of glibc's heap's larger ones.
    for (const std::size_t size : {100, 2000, 60000}) {
        auto* block = static_cast<char*>(std::malloc(size));
        ASSERT_NE(block, nullptr);
        Plant(block, size / 2);
        const char* freed = LookOnceFreed(block);
        std::free(block);
        EXPECT_FALSE(StillHolds(freed, size)) << size << " bytes";
    }
}

TEST(FreedMemoryWipe, ReallocLeavesNothingOfTheBlockItGrewOutOf) {
    auto* block = static_cast<char*>(std::malloc(1000));
    ASSERT_NE(block, nullptr);
    Plant(block, 500);
    const char* left = LookOnceFreed(block);
    auto* grown = static_cast<char*>(std::realloc(block, 100000));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(std::string_view(grown + 500, kMarker.size()), kMarker);
    if (grown != left) {
        EXPECT_FALSE(StillHolds(left, 1000));
    }
    std::free(grown);
}

}  // namespace

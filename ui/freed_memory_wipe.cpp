// Memory that the program frees, Qt's and every library's included, is wiped
// before glibc takes it back: free and realloc are replaced for the whole
// process (ELF symbol interposition, over glibc's own __libc_ entry points).
// The toolkit copies the texts of its boxes freely, and without this every
// copy it lets go would stay readable in the heap, and in a core.
//
// A block that glibc mapped on its own is not wiped: it goes back to the
// kernel whole, and its pages with it. realloc never leaves the old block
// behind unwiped: growth of a heap block is a new block, the copy and a
// wiped free; a mapped block is moved by the kernel (mremap), which leaves
// nothing behind.
#include <malloc.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}

namespace {

// glibc keeps a block's size in the word before it; its bit 1 marks a block
// mapped on its own (IS_MMAPPED in glibc's malloc.c).
bool IsMappedOnItsOwn(const void* block) {
    std::size_t size;
    std::memcpy(&size, static_cast<const unsigned char*>(block) - sizeof size, sizeof size);
    return (size & 2) != 0;
}

}  // namespace

extern "C" {

void free(void* block) {
    if (block == nullptr) return;
    if (!IsMappedOnItsOwn(block)) explicit_bzero(block, malloc_usable_size(block));
    __libc_free(block);
}

void* realloc(void* block, std::size_t size) {
    if (block == nullptr) return __libc_malloc(size);
    if (size == 0) {
        free(block);
        return nullptr;
    }
    if (IsMappedOnItsOwn(block)) return __libc_realloc(block, size);
    const std::size_t usable = malloc_usable_size(block);
    if (size <= usable) return block;
    void* const moved = __libc_malloc(size);
    if (moved == nullptr) return nullptr;
    std::memcpy(moved, block, usable);
    free(block);
    return moved;
}

void* reallocarray(void* block, std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(block, count * size);
}

}  // extern "C"

// Storage for secrets: every byte a container releases is wiped first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "crypto/status.h"

namespace vantrel {

namespace crypto {
// The service's wipe, and the program's only one: overwrites length bytes at
// address in a way the optimiser may not drop. Every wiping container below
// releases its storage through it. Nothing to wipe (length 0) is no fault;
// kFailed for a null address with a length.
std::int64_t WipeMemory(void* address, std::size_t length) noexcept;

// Blocks from this size on are asked to be backed by huge pages.
constexpr std::size_t kHugePageAdviceLength = std::size_t{4} << 20;

// Asks the kernel to back the whole 2 MiB pages inside a block with huge
// pages when it first touches them: touching fresh memory costs as much as
// encrypting it, and a huge page is one fault where small ones are 512.
// Advice only; where the kernel declines, nothing changes.
void AdviseHugePages(void* address, std::size_t length) noexcept;

// An empty string with room for capacity characters, whose storage, if
// long, had that advice before the first touch.
inline std::string ReserveHugePageString(std::size_t capacity) {
    std::string text;
    text.reserve(capacity);
    if (capacity >= kHugePageAdviceLength) AdviseHugePages(text.data(), capacity);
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
        // As std::allocator does: no object may be larger than ptrdiff_t
        // counts, and count * sizeof(T) must not wrap around.
        if (count > static_cast<std::size_t>(PTRDIFF_MAX) / sizeof(T)) throw std::bad_alloc();
        T* const block = static_cast<T*>(::operator new(count * sizeof(T)));
        if (count * sizeof(T) >= crypto::kHugePageAdviceLength) crypto::AdviseHugePages(block, count * sizeof(T));
        return block;
    }
    void deallocate(T* block, std::size_t count) noexcept {
        crypto::WipeMemory(block, count * sizeof(T));
        ::operator delete(block);
    }

    template <typename U>
    bool operator==(const WipingAllocator<U>&) const noexcept { return true; }
};

// A sequence of bytes whose storage is wiped on every release. New bytes are
// zero-filled (resize value-initialises).
using ByteBuffer = std::vector<std::uint8_t, WipingAllocator<std::uint8_t>>;

// A text whose storage is wiped on every release, growth included, and whose
// short form, kept inside the object itself, is wiped when the object goes
// or is moved from. Takes any text implicitly, so that a secret passed in
// lands in wiping storage; compares with any text.
template <typename Char>
class BasicSecretString : public std::basic_string<Char, std::char_traits<Char>, WipingAllocator<Char>> {
    using Base = std::basic_string<Char, std::char_traits<Char>, WipingAllocator<Char>>;
    using View = std::basic_string_view<Char>;
    // A text of another kind (std::string, a view); C strings and secret
    // strings already have the base's constructors and comparisons.
    template <typename Text>
    static constexpr bool OtherText = std::is_convertible_v<const Text&, View> &&
                                      !std::is_convertible_v<const Text&, const Char*> &&
                                      !std::is_base_of_v<Base, Text>;

public:
    using Base::Base;
    BasicSecretString() noexcept = default;
    template <typename Text>
        requires OtherText<Text>
    BasicSecretString(const Text& text) : Base(View(text)) {}
    BasicSecretString(const Base& text) : Base(text) {}
    BasicSecretString(Base&& text) noexcept : Base(std::move(text)) {}
    BasicSecretString(const BasicSecretString&) = default;
    BasicSecretString(BasicSecretString&& other) noexcept : Base(std::move(other)) { other.WipeInline(); }
    ~BasicSecretString() { WipeInline(); }

    BasicSecretString& operator=(const BasicSecretString&) = default;
    BasicSecretString& operator=(BasicSecretString&& other) noexcept {
        WipeInline();
        Base::operator=(std::move(other));
        other.WipeInline();
        return *this;
    }
    using Base::operator=;

private:
    // The short form lives in the object, where the allocator never sees it.
    void WipeInline() noexcept {
        const auto* const at = reinterpret_cast<const unsigned char*>(this->data());
        const auto* const self = reinterpret_cast<const unsigned char*>(this);
        if (at >= self && at < self + sizeof(Base))
            crypto::WipeMemory(this->data(), (this->capacity() + 1) * sizeof(Char));
    }
};

// A wiping string, a substr() of one included, compares with any other text.
template <typename Char, typename Text>
    requires(std::is_convertible_v<const Text&, std::basic_string_view<Char>> &&
             !std::is_convertible_v<const Text&, const Char*> &&
             !std::is_base_of_v<std::basic_string<Char, std::char_traits<Char>, WipingAllocator<Char>>, Text>)
bool operator==(const std::basic_string<Char, std::char_traits<Char>, WipingAllocator<Char>>& a, const Text& b) {
    return std::basic_string_view<Char>(a) == std::basic_string_view<Char>(b);
}

using SecretString = BasicSecretString<char>;
using SecretU16String = BasicSecretString<char16_t>;

}  // namespace vantrel

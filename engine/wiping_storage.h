// Storage for secrets: every byte a container releases is wiped first. The
// engine's texts and buffers live in it, and so do the window's copies of
// the texts it hands to the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vantrel {

namespace basWipe {
// Overwrites length bytes at address in a way the optimiser may not drop:
// the program's one wipe (engine/wipe.h), through which every container
// below releases its storage.
void WipeMemory(void* address, std::size_t length) noexcept;
}  // namespace basWipe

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
        return static_cast<T*>(::operator new(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        basWipe::WipeMemory(block, count * sizeof(T));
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
            basWipe::WipeMemory(this->data(), (this->capacity() + 1) * sizeof(Char));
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

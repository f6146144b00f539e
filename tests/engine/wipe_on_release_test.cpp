// Keeps a copy of every block freed while a call runs, from the program's own
// heap and from OpenSSL's, and looks in those copies afterwards for the
// secrets the call held: the password, the message, the padded message and
// the derived key. The key is only known once the call has given it back,
// hence the copies rather than a scan at the moment of freeing.
#include <openssl/crypto.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "crypto/secure_memory.h"
#include "engine/message_cipher.h"
#include "support/hex.h"

namespace {

// Copies of freed blocks, one after another with a separator between them so
// that no marker is found across the join of two blocks. Grown with realloc,
// never with operator new, since it is filled from inside operator delete.
constexpr unsigned char kSeparator[32] = {0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5,
                                          0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5,
                                          0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5,
                                          0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5};
struct Journal {
    unsigned char* bytes = nullptr;
    std::size_t size = 0, capacity = 0;

    void Append(const void* from, std::size_t length) {
        if (size + length > capacity) {
            capacity = std::max(2 * capacity, size + length + 4096);
            bytes = static_cast<unsigned char*>(std::realloc(bytes, capacity));
            if (bytes == nullptr) std::abort();
        }
        std::memcpy(bytes + size, from, length);
        size += length;
    }
};
Journal* recording = nullptr;  // where freed blocks go now, if anywhere

// Every block carries its requested size in front, so that exactly the bytes
// the program could write are copied. Blocks start zero-filled: whatever is
// found in one was put there while it lived.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* AllocateBlock(std::size_t size) {
    auto* base = static_cast<unsigned char*>(std::calloc(1, kHeader + size));
    if (base == nullptr) return nullptr;
    std::memcpy(base, &size, sizeof size);
    return base + kHeader;
}

std::size_t BlockSize(void* block) {
    std::size_t size;
    std::memcpy(&size, static_cast<unsigned char*>(block) - kHeader, sizeof size);
    return size;
}

void FreeBlock(void* block) {
    if (block == nullptr) return;
    if (recording != nullptr) {
        recording->Append(block, BlockSize(block));
        recording->Append(kSeparator, sizeof kSeparator);
    }
    std::free(static_cast<unsigned char*>(block) - kHeader);
}

// Always moves, so that the old block passes through FreeBlock like any other.
void* ReallocateBlock(void* block, std::size_t size) {
    if (size == 0) {
        FreeBlock(block);
        return nullptr;
    }
    void* moved = AllocateBlock(size);
    if (moved != nullptr && block != nullptr) {
        std::memcpy(moved, block, std::min(size, BlockSize(block)));
        FreeBlock(block);
    }
    return moved;
}

void* OpenSslMalloc(std::size_t size, const char*, int) { return AllocateBlock(size); }
void* OpenSslRealloc(void* block, std::size_t size, const char*, int) { return ReallocateBlock(block, size); }
void OpenSslFree(void* block, const char*, int) { FreeBlock(block); }

// Before main, so before OpenSSL's first allocation, which would make it refuse.
const bool openSslHooked = CRYPTO_set_mem_functions(OpenSslMalloc, OpenSslRealloc, OpenSslFree) == 1;

}  // namespace

void* operator new(std::size_t size) {
    if (void* block = AllocateBlock(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { FreeBlock(block); }
void operator delete(void* block, std::size_t) noexcept { FreeBlock(block); }

namespace vantrel {
namespace {

// Long and distinctive, so that no chance match can happen.
constexpr std::string_view kPasswordMarker = "pw-MARKER-7f3a9c1e5b2d8e4f-pw";
constexpr std::string_view kMessageMarker = "msg-MARKER-c41d9e7a2b6f0835-msg";

// What the blocks freed during one stretch of the test held.
class FreedBlocks {
public:
    FreedBlocks() { recording = &journal_; }
    ~FreedBlocks() {
        Stop();
        std::free(journal_.bytes);
    }
    FreedBlocks(const FreedBlocks&) = delete;
    FreedBlocks& operator=(const FreedBlocks&) = delete;

    void Stop() {
        if (recording == &journal_) recording = nullptr;
    }
    bool Hold(std::string_view marker) const {
        return !marker.empty() && memmem(journal_.bytes, journal_.size, marker.data(), marker.size()) != nullptr;
    }
    bool Hold(const std::vector<std::uint8_t>& marker) const {
        return Hold(std::string_view(reinterpret_cast<const char*>(marker.data()), marker.size()));
    }

private:
    Journal journal_;
};

TEST(Residue, OpenSslsOwnAllocationsPassThroughTheJournal) {
    ASSERT_TRUE(openSslHooked);
    FreedBlocks freed;
    void* block = OPENSSL_malloc(kMessageMarker.size());
    std::memcpy(block, kMessageMarker.data(), kMessageMarker.size());
    OPENSSL_free(block);
    freed.Stop();
    EXPECT_TRUE(freed.Hold(kMessageMarker));
}

template <typename Buffer>
void FillGrowAndDrop() {
    Buffer buffer;
    for (const char c : kMessageMarker) buffer.push_back(static_cast<std::uint8_t>(c));
    for (int i = 0; i < 5000; ++i) buffer.push_back(0);  // several reallocations
    buffer.resize(10);
    buffer.shrink_to_fit();
}

TEST(Residue, TheJournalSeesWhatAPlainVectorLeavesBehind) {
    FreedBlocks freed;
    FillGrowAndDrop<std::vector<std::uint8_t>>();
    freed.Stop();
    EXPECT_TRUE(freed.Hold(kMessageMarker));
}

TEST(Residue, ByteBufferLeavesNothingOnGrowthShrinkOrRelease) {
    FreedBlocks freed;
    FillGrowAndDrop<ByteBuffer>();
    freed.Stop();
    EXPECT_FALSE(freed.Hold(kMessageMarker));
}

struct Secrets {
    std::string password, message;
    std::string paddedTail;  // the message's last bytes and the padding after them
    std::vector<std::uint8_t> key;
};

void ExpectNoneHeld(const FreedBlocks& freed, const Secrets& secrets, const std::string& where) {
    EXPECT_FALSE(freed.Hold(secrets.password)) << where << ": the password";
    EXPECT_FALSE(freed.Hold(secrets.message.substr(0, 4 * kMessageMarker.size()))) << where << ": the message";
    EXPECT_FALSE(freed.Hold(secrets.paddedTail)) << where << ": the padded message";
    EXPECT_FALSE(freed.Hold(secrets.key)) << where << ": the derived key";
}

TEST(Residue, EncryptAndDecryptFreeNoCopyOfTheirSecrets) {
    constexpr KeyDerivationMethod kMethods[] = {KeyDerivationMethod::Simple, KeyDerivationMethod::PBKDF1,
                                                KeyDerivationMethod::PBKDF2};
    Secrets secrets;
    secrets.password = kPasswordMarker;
    for (int i = 0; i < 1000; ++i) secrets.message += kMessageMarker;  // 31000 bytes, 8 of padding
    const std::size_t p = 16 - secrets.message.size() % 16;
    secrets.paddedTail = secrets.message.substr(secrets.message.size() - 24) + std::string(p, static_cast<char>(p));

    for (const auto method : kMethods) {
        const std::string where = "method " + std::to_string(static_cast<int>(method));
        FreedBlocks duringEncrypt;
        const EncryptResult sealed = EncryptMessage(secrets.message, secrets.password, method);
        duringEncrypt.Stop();

        FreedBlocks duringDecrypt;
        const DecryptResult opened = DecryptMessage(sealed.messageBase64, secrets.password, method);
        duringDecrypt.Stop();
        ASSERT_EQ(opened.plaintext, secrets.message) << where;
        ASSERT_EQ(opened.keyHex, sealed.keyHex) << where;

        secrets.key = testing::FromHex(sealed.keyHex);
        ASSERT_EQ(secrets.key.size(), 16u);
        ExpectNoneHeld(duringEncrypt, secrets, where + ", encrypt");
        ExpectNoneHeld(duringDecrypt, secrets, where + ", decrypt");
    }
}

}  // namespace
}  // namespace vantrel

// Looks into every block the program frees, while armed, for a marker that
// must not outlive the call that held it.
#include <malloc.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "crypto/secure_memory.h"
#include "engine/message_cipher.h"

namespace {

bool armed = false;
const char* markers[2] = {};
int residues = 0;

void ScanFreedBlock(void* block) {
    if (!armed || block == nullptr) return;
    const std::size_t size = malloc_usable_size(block);
    for (const char* marker : markers)
        if (marker != nullptr && memmem(block, size, marker, std::strlen(marker)) != nullptr) ++residues;
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    ScanFreedBlock(block);
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace vantrel {
namespace {

// Long and distinctive, so that no chance match can happen.
constexpr const char* kPasswordMarker = "pw-MARKER-7f3a9c1e5b2d8e4f-pw";
constexpr const char* kMessageMarker = "msg-MARKER-c41d9e7a2b6f0835-msg";

class Residue : public ::testing::Test {
protected:
    void Arm() {
        markers[0] = kPasswordMarker;
        markers[1] = kMessageMarker;
        residues = 0;
        armed = true;
    }
    int Disarm() {
        armed = false;
        return residues;
    }
};

template <typename Buffer>
void FillGrowAndDrop() {
    Buffer buffer;
    for (const char* c = kMessageMarker; *c != '\0'; ++c) buffer.push_back(static_cast<std::uint8_t>(*c));
    for (int i = 0; i < 5000; ++i) buffer.push_back(0);  // several reallocations
    buffer.resize(10);
    buffer.shrink_to_fit();
}

TEST_F(Residue, TheScanSeesWhatAPlainVectorLeavesBehind) {
    Arm();
    FillGrowAndDrop<std::vector<std::uint8_t>>();
    EXPECT_GT(Disarm(), 0);
}

TEST_F(Residue, ByteBufferLeavesNothingOnGrowthShrinkOrRelease) {
    Arm();
    FillGrowAndDrop<ByteBuffer>();
    EXPECT_EQ(Disarm(), 0);
}

TEST_F(Residue, EncryptAndDecryptFreeNoCopyOfPasswordOrMessage) {
    const std::string password = kPasswordMarker;
    std::string message;
    for (int i = 0; i < 1000; ++i) message += kMessageMarker;
    for (const auto method : {KeyDerivationMethod::Simple, KeyDerivationMethod::PBKDF1, KeyDerivationMethod::PBKDF2}) {
        Arm();
        const EncryptResult sealed = EncryptMessage(message, password, method);
        const DecryptResult opened = DecryptMessage(sealed.messageBase64, password, method);
        EXPECT_EQ(Disarm(), 0) << static_cast<int>(method);
        EXPECT_EQ(opened.plaintext, message);
    }
}

}  // namespace
}  // namespace vantrel

// Memory exhaustion is a failure like any other: under an address-space limit
// too small for the message, both calls give back a failure in their result,
// and the next, shorter message goes through. Each case runs in a child
// process, so that the limit binds it alone.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine/encoding.h"
#include "engine/message_cipher.h"

#if defined(__SANITIZE_ADDRESS__)
#define VANTREL_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_UNDER_ASAN 1
#endif
#endif

namespace vantrel {
namespace {

constexpr std::size_t kMessageLength = std::size_t{64} << 20;
// Room for what the calls need besides the message's own copies.
constexpr std::size_t kHeadroom = std::size_t{16} << 20;

// The process's address space in bytes (the first field of /proc/self/statm, in pages).
std::size_t AddressSpaceInUse() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (statm == nullptr) return 0;
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Runs check in a child whose address space may grow by kHeadroom only, and
// gives a description of how the child ended ("" when check held).
std::string RunUnderMemoryLimit(const std::function<bool()>& check) {
    const std::size_t limit = AddressSpaceInUse() + kHeadroom;
    if (limit == kHeadroom) return "the address space in use could not be read";
    const pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        const rlimit addressSpace{limit, limit};
        if (setrlimit(RLIMIT_AS, &addressSpace) != 0) _exit(2);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return "waitpid failed";
    if (WIFSIGNALED(status)) return "the child was ended by signal " + std::to_string(WTERMSIG(status));
    switch (WEXITSTATUS(status)) {
        case 0: return "";
        case 1: return "the check failed in the child";
        case 2: return "setrlimit failed";
        default: return "the child exited with status " + std::to_string(WEXITSTATUS(status));
    }
}

template <typename Result>
bool IsOutOfMemory(const Result& result, const char* title) {
    return result.failure && result.failure->title == title && result.failure->kind == FailureKind::NotEnoughMemory &&
           result.failure->severity == ErrorSeverity::Error && result.keyHex.empty();
}

class MemoryExhaustion : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef VANTREL_UNDER_ASAN
        GTEST_SKIP() << "AddressSanitizer reserves far more address space than RLIMIT_AS allows";
#endif
    }
};

TEST_F(MemoryExhaustion, EncryptMessageFailsAndTheNextMessageGoesThrough) {
    const std::string message(kMessageLength, 'm');
    EXPECT_EQ(RunUnderMemoryLimit([&] {
                  const EncryptResult sealed = EncryptMessage(message, "pw", KeyDerivationMethod::PBKDF2);
                  return IsOutOfMemory(sealed, "Encrypt") && sealed.ivHex.empty() && sealed.messageBase64.empty() &&
                         !EncryptMessage("short", "pw", KeyDerivationMethod::PBKDF2).failure;
              }),
              "");
}

TEST_F(MemoryExhaustion, DecryptMessageFailsAndTheNextMessageGoesThrough) {
    // Base64 of kMessageLength zero bytes: valid text whose decoding needs the memory.
    const std::string encrypted(kMessageLength / 3 * 4, 'A');
    const std::string shortMessage = EncryptMessage("short", "pw", KeyDerivationMethod::Simple).messageBase64;
    EXPECT_EQ(RunUnderMemoryLimit([&] {
                  const DecryptResult opened = DecryptMessage(encrypted, "pw", KeyDerivationMethod::Simple);
                  return IsOutOfMemory(opened, "Decrypt") && opened.plaintext.empty() &&
                         DecryptMessage(shortMessage, "pw", KeyDerivationMethod::Simple).plaintext == "short";
              }),
              "");
}

}  // namespace
}  // namespace vantrel

// The program's free and realloc (ui/freed_memory_wipe.cpp), linked in here
// as in the program: what a block held is gone from the heap once it is
// freed or grown out of. The test reads a block after freeing it, which only
// works because glibc keeps small and medium blocks mapped in its heap; and
// it looks into every block that reaches glibc's own free, behind the
// program's, while Qt copies a password and frees the copy.
#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr char16_t kPassword[] = u"pw-QT-COPY-MARKER-7d1f04c9e3a6b582-pw";

// Set while blocks that reach glibc are looked into; what was found.
std::atomic<bool> looking{false}, passwordReachedGlibc{false};

bool IsMappedOnItsOwn(const void* block) {
    std::size_t size;
    std::memcpy(&size, static_cast<const unsigned char*>(block) - sizeof size, sizeof size);
    return (size & 2) != 0;
}

}  // namespace

// glibc's free under the name the program's free passes blocks on to, taken
// here in its place: the block is looked into as glibc gets it back. A block
// mapped on its own goes back to the kernel whole and is not looked into.
extern "C" void __libc_free(void* block) {
    using Free = void (*)(void*);
    static std::atomic<Free> real{nullptr};
    Free glibc = real.load();
    if (glibc == nullptr) {
        glibc = reinterpret_cast<Free>(dlsym(RTLD_NEXT, "__libc_free"));
        if (glibc == nullptr) return;  // while dlsym itself frees: kept
        real.store(glibc);
    }
    if (block != nullptr && looking.load() && !IsMappedOnItsOwn(block) &&
        memmem(block, malloc_usable_size(block), kPassword, sizeof kPassword - sizeof(char16_t)) != nullptr)
        passwordReachedGlibc.store(true);
    glibc(block);
}

namespace {

// Looks into what reaches glibc for as long as it lives.
class GlibcWatch {
public:
    GlibcWatch() {
        passwordReachedGlibc = false;
        looking = true;
    }
    ~GlibcWatch() { looking = false; }
    GlibcWatch(const GlibcWatch&) = delete;
    GlibcWatch& operator=(const GlibcWatch&) = delete;

    bool PasswordReachedGlibc() const { return passwordReachedGlibc; }
};

QString Password() { return QString::fromUtf16(kPassword); }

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

// The watch itself: a block given straight to glibc, past the program's free.
TEST(FreedMemoryWipe, GlibcWatchSeesABlockThatWasNotWiped) {
    const QString password = Password();
    auto* block = static_cast<char*>(std::malloc(200));
    ASSERT_NE(block, nullptr);
    std::memcpy(block + 50, password.utf16(), static_cast<std::size_t>(password.size()) * sizeof(char16_t));
    const GlibcWatch watch;
    __libc_free(block);
    EXPECT_TRUE(watch.PasswordReachedGlibc());
}

// A copy that Qt makes and frees itself, in its own code, as the toolkit
// does with the texts of its boxes.
TEST(FreedMemoryWipe, QtsOwnCopyReachesGlibcWiped) {
    const QString password = Password();
    const GlibcWatch watch;
    { const QString copy(password.constData(), password.size()); }
    EXPECT_FALSE(watch.PasswordReachedGlibc());
}

// A password box drawn: some Qt releases' QLineEdit::paintEvent measures a
// whole copy of the box's text, the password's too, and frees it itself,
// where no public means reaches it.
TEST(FreedMemoryWipe, APasswordBoxDrawnLeavesNothingOfThePassword) {
    int argc = 1;
    char name[] = "vantrel_freed_memory_wipe_tests";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QLineEdit box;
    box.setEchoMode(QLineEdit::Password);
    box.setText(Password());
    box.resize(300, 30);
    const GlibcWatch watch;
    for (int i = 0; i < 3; ++i) box.grab();
    EXPECT_FALSE(watch.PasswordReachedGlibc());
}

}  // namespace

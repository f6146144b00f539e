// Failures of the cryptographic library and of memory, put in place for the
// lifetime of an object at the seams the program really crosses: an
// executable that links failing_calls.cpp has OpenSSL's EVP_CIPHER_CTX_new
// and the global operator new (and delete) replaced by its own, which fail
// while asked to and pass on to the real ones otherwise. (An executable that
// links tests/support/freed_blocks.cpp as well has its malloc underneath.)
#pragma once

#include <cstddef>

namespace vantrel::testing {

// OpenSSL cannot make a cipher context: no AES runs.
class FailingCipherLibrary {
public:
    FailingCipherLibrary();
    ~FailingCipherLibrary();
    FailingCipherLibrary(const FailingCipherLibrary&) = delete;
    FailingCipherLibrary& operator=(const FailingCipherLibrary&) = delete;
};

// Every operator new of at least `from` bytes throws std::bad_alloc, as when
// a long text finds no memory; smaller ones succeed.
class FailingLargeAllocations {
public:
    explicit FailingLargeAllocations(std::size_t from);
    ~FailingLargeAllocations();
    FailingLargeAllocations(const FailingLargeAllocations&) = delete;
    FailingLargeAllocations& operator=(const FailingLargeAllocations&) = delete;
};

// Memory running out at one chosen moment: while one lives, the nth
// operator new on its thread from its start throws std::bad_alloc (the
// nothrow form gives null), and every other one succeeds. Other threads'
// allocations are not counted, so that the count is the same at every run,
// nor those that Qt's libraries make themselves: memory running out inside
// Qt ends the program, as it ends any Qt program.
class FailingOperatorNew {
public:
    explicit FailingOperatorNew(std::size_t nth);
    ~FailingOperatorNew();
    FailingOperatorNew(const FailingOperatorNew&) = delete;
    FailingOperatorNew& operator=(const FailingOperatorNew&) = delete;

    // Whether the chosen allocation came, and so failed.
    bool Failed() const;
};

}  // namespace vantrel::testing

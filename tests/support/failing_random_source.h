// A random source that fails, put in place through OpenSSL's own RAND method
// for the lifetime of the object, so that the program's real path is what
// fails.
#pragma once

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/rand.h>

namespace vantrel::testing {

class FailingRandomSource {
public:
    FailingRandomSource() : previous_(RAND_get_rand_method()) {
        method_.bytes = FailBytes;
        method_.pseudorand = FailBytes;
        method_.status = FailStatus;
        RAND_set_rand_method(&method_);
    }
    ~FailingRandomSource() { RAND_set_rand_method(previous_); }
    FailingRandomSource(const FailingRandomSource&) = delete;
    FailingRandomSource& operator=(const FailingRandomSource&) = delete;

private:
    static int FailBytes(unsigned char*, int) { return 0; }
    static int FailStatus() { return 0; }

    RAND_METHOD method_{};
    const RAND_METHOD* previous_;
};

}  // namespace vantrel::testing

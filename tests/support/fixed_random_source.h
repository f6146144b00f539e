// A random source that gives chosen bytes, put in place through OpenSSL's own
// RAND method for the lifetime of the object, so that the program's real
// path draws them: Encrypt then makes a message with a known IV, which a
// published example can be checked against.
#pragma once

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/rand.h>

#include <cstdint>
#include <span>
#include <vector>

namespace vantrel::testing {

class FixedRandomSource {
public:
    // Every draw gives the bytes from the start, repeated as far as it asks.
    explicit FixedRandomSource(std::span<const std::uint8_t> bytes) : previous_(RAND_get_rand_method()) {
        Bytes().assign(bytes.begin(), bytes.end());
        method_.bytes = GiveBytes;
        method_.pseudorand = GiveBytes;
        method_.status = Ready;
        RAND_set_rand_method(&method_);
    }
    ~FixedRandomSource() { RAND_set_rand_method(previous_); }
    FixedRandomSource(const FixedRandomSource&) = delete;
    FixedRandomSource& operator=(const FixedRandomSource&) = delete;

private:
    static std::vector<std::uint8_t>& Bytes() {
        static std::vector<std::uint8_t> bytes;
        return bytes;
    }
    static int GiveBytes(unsigned char* out, int length) {
        const std::vector<std::uint8_t>& bytes = Bytes();
        if (bytes.empty()) return 0;
        for (int i = 0; i < length; ++i) out[i] = bytes[static_cast<std::size_t>(i) % bytes.size()];
        return 1;
    }
    static int Ready() { return 1; }

    RAND_METHOD method_{};
    const RAND_METHOD* previous_;
};

}  // namespace vantrel::testing

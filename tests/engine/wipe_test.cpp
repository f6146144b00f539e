#include "engine/wipe.h"

#include <gtest/gtest.h>

namespace vantrel::basWipe {
namespace {

TEST(WipeBytes, OverwritesInPlaceAndKeepsTheLength) {
    ByteBuffer secret(40, 0x5A);
    WipeBytes(secret);
    EXPECT_EQ(secret, ByteBuffer(40, 0));
    ByteBuffer empty;
    WipeBytes(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(WipeString, OverwritesTheWholeStorageAndEmptiesTheText) {
    for (std::size_t length : {5u, 100u}) {  // inside the object and on the heap
        std::string secret(length, 'S');
        secret.resize(length / 2);  // a longer content stays past the end
        const char* storage = secret.data();
        const std::size_t capacity = secret.capacity();
        WipeString(secret);
        EXPECT_TRUE(secret.empty());
        ASSERT_EQ(secret.data(), storage);
        for (std::size_t i = 0; i < capacity; ++i) EXPECT_NE(storage[i], 'S') << "at " << i << " of " << length;
    }
}

}  // namespace
}  // namespace vantrel::basWipe

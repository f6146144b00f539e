#include "engine/wipe.h"

#include <gtest/gtest.h>

#include <string_view>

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

// The window wipes its UTF-16 copies this way: exactly the range asked for.
TEST(WipeMemory, OverwritesExactlyTheRangeGiven) {
    char16_t text[8] = {u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'h'};
    WipeMemory(text + 2, 4 * sizeof(char16_t));
    EXPECT_EQ(std::u16string_view(text, 2), u"ab");
    for (int i = 2; i < 6; ++i) EXPECT_NE(text[i], u'c' + (i - 2)) << "at " << i;
    EXPECT_EQ(std::u16string_view(text + 6, 2), u"gh");
    WipeMemory(nullptr, 0);  // nothing to wipe is no fault
}

}  // namespace
}  // namespace vantrel::basWipe

#include "engine/wipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace vantrel::basWipe {
namespace {

// After WipeBytes the buffer has its old length and none of its old
// contents; after WipeString the text is empty, and its storage, held in the
// object for a short text and on the heap for a long one, holds none of it.
TEST(Wipe, BytesKeepTheirLengthAndTextsAreLeftEmpty) {
    for (const std::size_t length : {0u, 1u, 16u, 1000u}) {
        ByteBuffer bytes(length, 0xA5);
        WipeBytes(bytes);
        EXPECT_EQ(bytes.size(), length);
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0xA5), 0) << length << " bytes";
    }
    for (const std::size_t length : {0u, 5u, 15u, 16u, 1000u}) {
        SecretString text(length, 'k');
        const char* const storage = text.data();
        const std::size_t capacity = text.capacity();
        WipeString(text);
        EXPECT_TRUE(text.empty());
        ASSERT_EQ(text.data(), storage);
        EXPECT_EQ(std::count(storage, storage + capacity, 'k'), 0) << length << " characters";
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

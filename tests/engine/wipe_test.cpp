#include "engine/wipe.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vantrel::basWipe {
namespace {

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

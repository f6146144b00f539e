// A failure's text from its pattern: the window fills translated patterns
// the same way, so the English must come out exactly as written.
#include "engine/failure.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(FillPattern, ReplacesEachPlaceholderOnceInOnePass) {
    struct Case {
        const char* pattern;
        std::vector<std::string> arguments;
        const char* filled;
    };
    const Case cases[] = {
        {"at position %1", {"7"}, "at position 7"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"%1 and %1", {"x"}, "x and x"},
        // An argument's own placeholder-like text is never filled in turn.
        {"holds %1 %2", {"'%2'", "here"}, "holds '%2' here"},
        {"%1%", {"50"}, "50%"},
        {"%3 has no argument", {"a"}, "%3 has no argument"},
        {"%0 and %", {"a"}, "%0 and %"},
        {"%10", {"a"}, "a0"},
    };
    for (const Case& c : cases) EXPECT_EQ(FillPattern(c.pattern, c.arguments), c.filled) << c.pattern;
}

TEST(MakeFailure, WritesTheEnglishOfNestedTexts) {
    const Failure failure =
        MakeFailure("Decrypt", MakeText("holds %1 %2.", {MakeText("the character '%1'", {MakeLiteral("%1")}),
                                                         MakeText("at position %1", {MakeLiteral("3")})}));
    EXPECT_EQ(failure.title, "Decrypt");
    EXPECT_EQ(failure.text, "holds the character '%1' at position 3.");
    EXPECT_EQ(failure.severity, ErrorSeverity::Error);
}

}  // namespace
}  // namespace vantrel

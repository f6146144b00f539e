// A failure of one of the engine's calls. It comes back in the call's result,
// and the caller shows it once the call has returned: nothing opens a box from
// inside the engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/failure_texts.h"

namespace vantrel {

enum class ErrorSeverity { Warning, Error };

// A text for the user as its English pattern and what fills it, so that the
// window can put it in the user's language: %1, %2 ... %9 in the pattern
// stand for the arguments in order. An argument is a text of the same kind,
// or a literal (a number, a quoted character) that stays as it is in every
// language. Every pattern is one of kFailureTexts (engine/failure_texts.h).
struct UserText {
    std::string pattern;
    std::vector<UserText> arguments;
    bool literal = false;
};

// A text with its arguments, and a literal.
UserText MakeText(const char* pattern, std::vector<UserText> arguments = {});
UserText MakeLiteral(std::string text);

// pattern with each %N replaced by arguments[N - 1], in one pass: an
// argument's own '%' is never read as a placeholder. A %N with no argument
// stays as it is.
std::string FillPattern(std::string_view pattern, const std::vector<std::string>& arguments);

// The text in English: every pattern filled, from the innermost out.
std::string ToEnglish(const UserText& text);

struct Failure {
    std::string title;  // names the operation: "Encrypt", "Decrypt"
    std::string text;   // what is wrong, in words for the user, in English
    ErrorSeverity severity = ErrorSeverity::Error;
    // The text for translation; where its pattern is empty, text itself is
    // the pattern, with no arguments.
    UserText message = {};
};

// A failure whose English text is message's.
Failure MakeFailure(std::string title, UserText message, ErrorSeverity severity = ErrorSeverity::Error);

// What the engine says when a message is too long for the memory it can get.
inline constexpr const char* kNotEnoughMemoryText = failure_texts::kNotEnoughMemory;

}  // namespace vantrel

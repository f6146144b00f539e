/*
 * Builds failures whose English text is filled in from a tree of patterns and literals, and keeps
 * that tree beside the text for translation.
 */
#include "engine/failure.h"

#include <utility>

namespace vantrel {

UserText MakeText(const char* pattern, std::vector<UserText> arguments) {
    return UserText{pattern, std::move(arguments), false};
}

UserText MakeLiteral(std::string text) { return UserText{std::move(text), {}, true}; }

std::string FillPattern(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string filled;
    filled.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // One digit is read after '%': with the single argument "x", "%1 %2" gives "x %2" and
        // "%12" gives "x2".
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < arguments.size()) {
                filled += arguments[n];
                ++i;
                continue;
            }
        }
        filled += c;
    }
    return filled;
}

std::string ToEnglish(const UserText& text) {
    // A literal returns before any filling, so a "%1" inside it stays as typed.
    if (text.literal) return text.pattern;
    std::vector<std::string> arguments;
    arguments.reserve(text.arguments.size());
    for (const UserText& argument : text.arguments) arguments.push_back(ToEnglish(argument));
    return FillPattern(text.pattern, arguments);
}

Failure MakeFailure(std::string title, UserText message, ErrorSeverity severity) {
    // The English must be made first: message is moved into the result on the next line.
    std::string text = ToEnglish(message);
    return Failure{std::move(title), std::move(text), severity, std::move(message)};
}

}  // namespace vantrel

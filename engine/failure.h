// A failure of one of the engine's calls. It comes back in the call's result,
// and the caller shows it once the call has returned: nothing opens a box from
// inside the engine.
#pragma once

#include <string>

namespace vantrel {

enum class ErrorSeverity { Warning, Error };

struct Failure {
    std::string title;  // names the operation: "Encrypt", "Decrypt"
    std::string text;   // what is wrong, in words for the user
    ErrorSeverity severity = ErrorSeverity::Error;
};

// What the engine says when a message is too long for the memory it can get.
inline constexpr const char* kNotEnoughMemoryText = "There is not enough memory for a message this long.";

}  // namespace vantrel

// The engine's failures in the user's language. The engine gives them as
// values and knows nothing of words; the window words each kind once.
#pragma once

#include <QString>
#include <string_view>

#include "engine/failure.h"

namespace vantrel::failure_text {

// The failure's title ("Encrypt") in the user's language.
QString TranslateTitle(std::string_view title);

// The failure in words for the user: what is wrong, then, for a text that
// is not an encrypted message, the detail. Numbers in the locale's form.
QString TranslateText(const Failure& failure);

}  // namespace vantrel::failure_text

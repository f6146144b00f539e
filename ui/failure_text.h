// The engine's failures in the user's language. The engine speaks English
// and knows nothing of Qt; the window translates what it returns.
#pragma once

#include <QString>
#include <string_view>

#include "engine/failure.h"

namespace vantrel::basFailureText {

// The failure's title ("Encrypt") in the user's language.
QString TranslateTitle(std::string_view title);

// The failure's text in the user's language, or as the engine wrote it
// where no translation has it.
QString TranslateText(const Failure& failure);

}  // namespace vantrel::basFailureText

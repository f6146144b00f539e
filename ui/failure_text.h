// The engine's failures in the user's language. The engine speaks English
// and knows nothing of Qt; the window translates what it returns.
#pragma once

#include <QString>
#include <span>
#include <string_view>

#include "engine/failure.h"

namespace vantrel::failure_text {

// The context of the failures' texts among the program's translations.
inline constexpr const char* kContext = "vantrel::Failure";

// The window's own failure: the password holds half a surrogate pair at
// character %1, whose UTF-16 unit is %2.
extern const char* const kLoneSurrogateInPassword;

// The failure's title ("Encrypt") in the user's language.
QString TranslateTitle(std::string_view title);

// The failure's text in the user's language: each pattern translated, then
// filled with its translated arguments; literals stay as they are. Without
// a translation, the English text.
QString TranslateText(const Failure& failure);

// Every text the window knows to translate in kContext: the engine's
// failure texts and the window's own.
std::span<const char* const> ListTranslatableTexts();

}  // namespace vantrel::failure_text

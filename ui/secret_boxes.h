// What the window's boxes keep of the texts that pass through them: the
// password exactly as typed and nowhere else, and nothing of a text once the
// user has taken it out of its box.
#pragma once

#include <optional>
#include <string_view>

#include "engine/failure.h"

class QLineEdit;

namespace vantrel::basSecretBoxes {

// Masks what is typed and takes the password whole, however long.
void GuardPasswordBox(QLineEdit& box);

// A failure titled as given when the password holds a lone UTF-16 surrogate.
// The password is taken exactly as typed, and such a unit, which no keyboard
// types, has no UTF-8 to be taken as; replacing it would make another key.
std::optional<Failure> CheckPasswordAsTyped(const QLineEdit& box, std::string_view title);

}  // namespace vantrel::basSecretBoxes

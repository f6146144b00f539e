// The password box: the password exactly as typed, and nowhere else.
#pragma once

#include <optional>
#include <string_view>

#include "engine/failure.h"

class QLineEdit;

namespace vantrel::secret_boxes {

// Masks what is typed, takes the password whole however long, and keeps no
// record of its edits for undo: QLineEdit records every typed and deleted
// character for undo, which in password mode only ever empties the box.
// What was deleted goes from the record at once; the rest before the context
// menu can offer to undo it, so that a typed key costs the program the same
// at any length of password.
void GuardPasswordBox(QLineEdit& box);

// A failure titled as given when the password holds a lone UTF-16 surrogate.
// The password is taken exactly as typed, and such a unit, which no keyboard
// types, has no UTF-8 to be taken as; replacing it would make another key.
std::optional<Failure> CheckPasswordAsTyped(const QLineEdit& box, std::string_view title);

}  // namespace vantrel::secret_boxes

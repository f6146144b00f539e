// What the window's boxes keep of the texts that pass through them: the
// password exactly as typed and nowhere else, and nothing of a text once the
// user has taken it out of its box.
#pragma once

class QLineEdit;

namespace vantrel::basSecretBoxes {

// Masks what is typed and takes the password whole, however long.
void GuardPasswordBox(QLineEdit& box);

}  // namespace vantrel::basSecretBoxes

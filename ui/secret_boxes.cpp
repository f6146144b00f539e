#include "ui/secret_boxes.h"

#include <QLineEdit>
#include <limits>

namespace vantrel::basSecretBoxes {

void GuardPasswordBox(QLineEdit& box) {
    box.setEchoMode(QLineEdit::Password);
    // Qt cuts a line box at 32767 characters unless told otherwise, and a
    // password cut short would give another key than the one typed.
    box.setMaxLength(std::numeric_limits<int>::max());
}

}  // namespace vantrel::basSecretBoxes

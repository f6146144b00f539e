#include "ui/secret_boxes.h"

#include <QLineEdit>
#include <QString>
#include <limits>
#include <string>

#include "ui/box_text.h"

namespace vantrel::basSecretBoxes {

void GuardPasswordBox(QLineEdit& box) {
    box.setEchoMode(QLineEdit::Password);
    // Qt cuts a line box at 32767 characters unless told otherwise, and a
    // password cut short would give another key than the one typed.
    box.setMaxLength(std::numeric_limits<int>::max());
}

std::optional<Failure> CheckPasswordAsTyped(const QLineEdit& box, std::string_view title) {
    const QString password = box.text();
    const qsizetype at = basBoxText::FindLoneSurrogate(password);
    if (at < 0) return std::nullopt;
    const QString unit = QString::number(password[at].unicode(), 16).toUpper();
    return Failure{std::string(title),
                   "The password cannot be used: its character " + std::to_string(at + 1) +
                       " is half of a UTF-16 surrogate pair (U+" + unit.toStdString() +
                       ") without its other half. No keyboard types such a character and it has no bytes "
                       "to make a key from. Type the password again.",
                   ErrorSeverity::Error};
}

}  // namespace vantrel::basSecretBoxes

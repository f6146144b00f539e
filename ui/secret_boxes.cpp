#include "ui/secret_boxes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTextDocument>
#include <limits>
#include <string>

#include "ui/box_text.h"

namespace vantrel::basSecretBoxes {
namespace {

// Setting a line box's text anew is the one way Qt offers to drop its undo
// record; the caret goes back where it was.
void ForgetEdits(QLineEdit& box) {
    if (!box.isUndoAvailable() && !box.isRedoAvailable()) return;
    const int cursor = box.cursorPosition();
    const int selectionStart = box.selectionStart();
    const int selectionLength = box.selectionLength();
    box.setText(box.text());
    if (selectionStart >= 0)
        box.setSelection(selectionStart, selectionLength);
    else
        box.setCursorPosition(cursor);
}

}  // namespace

void GuardPasswordBox(QLineEdit& box) {
    box.setEchoMode(QLineEdit::Password);
    // Qt cuts a line box at 32767 characters unless told otherwise, and a
    // password cut short would give another key than the one typed.
    box.setMaxLength(std::numeric_limits<int>::max());
    // Every change, an undo in password mode too (it empties the box and
    // records what it removed), goes through textChanged.
    QObject::connect(&box, &QLineEdit::textChanged, &box, [&box] { ForgetEdits(box); });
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

void GuardMessageBox(QPlainTextEdit& box) {
    // Emptied anew once the edit that emptied it is over: clearing the
    // document from inside its own change signal is not safe. Clearing gives
    // it a fresh store too; while undo is on, the old one only ever grows.
    QObject::connect(box.document(), &QTextDocument::contentsChanged, &box, [&box] {
        if (!box.document()->isEmpty()) return;
        QMetaObject::invokeMethod(
            &box,
            [&box] {
                const QTextDocument& document = *box.document();
                if (document.isEmpty() && (document.isUndoAvailable() || document.isRedoAvailable())) box.clear();
            },
            Qt::QueuedConnection);
    });
}

}  // namespace vantrel::basSecretBoxes

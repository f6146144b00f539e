#include "ui/secret_boxes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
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

void MarkSecret(QMimeData& data) {
    data.setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
}

void PrimarySelectionGuard::Watch(QPlainTextEdit& box) {
    connect(&box, &QPlainTextEdit::selectionChanged, this, [this, &box] {
        const QTextCursor selection = box.textCursor();
        if (selection.hasSelection()) TakeFrom(box, selection.selectionStart(), selection.selectionEnd());
    });
    connect(box.document(), &QTextDocument::contentsChange, this,
            [this, &box](int position, int removed, int added) { FollowChange(box, position, removed, added); });
}

void PrimarySelectionGuard::Watch(QLineEdit& box) {
    // A masked box never offers its text.
    connect(&box, &QLineEdit::selectionChanged, this, [this, &box] {
        if (box.hasSelectedText() && box.echoMode() == QLineEdit::Normal)
            TakeFrom(box, box.selectionStart(), box.selectionStart() + box.selectionLength());
    });
    // The program replaces a line box's text whole.
    connect(&box, &QLineEdit::textChanged, this, [this, &box] {
        if (source_ == &box) Drop();
    });
}

void PrimarySelectionGuard::TakeFrom(const QObject& box, int start, int end) {
    source_ = &box;
    start_ = start;
    end_ = end;
}

void PrimarySelectionGuard::FollowChange(const QObject& box, int position, int removed, int added) {
    if (&box != source_ || position >= end_) return;
    if (position + removed <= start_) {
        // Before the selected text, which moves with it.
        start_ += added - removed;
        end_ += added - removed;
        return;
    }
    Drop();
}

void PrimarySelectionGuard::Drop() {
    source_ = nullptr;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && clipboard->ownsSelection()) clipboard->clear(QClipboard::Selection);
}

}  // namespace vantrel::basSecretBoxes

/*
 * A masked line box that refuses an over-long paste or drop whole, where Qt would cut it to the
 * maximum length. Paste keys, the middle button and the menu's Paste all end in one paste routine,
 * which measures the incoming text before inserting it; a drop is measured in its own handler and
 * then left to Qt. A refusal leaves the text as it was and reaches the program as a queued signal.
 * Lone surrogates are not stopped on entry: the caller has to ask for that check before it uses
 * the password.
 */
#include "ui/password_box.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <string>

#include "ui/box_text.h"
#include "ui/long_text_box.h"

namespace vantrel {

PasswordBox::PasswordBox(QWidget* parent) : QLineEdit(parent) {
    setEchoMode(QLineEdit::Password);
    // Qt's own limit, 32767, would cut a long pasted password short, and a
    // password cut short gives another key than the one typed.
    setMaxLength(static_cast<int>(kMostCharacters));
}

std::optional<Failure> PasswordBox::CheckAsTyped(std::string_view title) const {
    const QString password = text();
    const qsizetype at = box_text::FindLoneSurrogate(password);
    if (at < 0) return std::nullopt;
    Refusal place;
    // The index counts from 0 and the column from 1, so a lone surrogate at the very start is
    // reported as column 1.
    place.column = static_cast<std::size_t>(at) + 1;
    place.codePoint = password[at].unicode();
    return Failure{std::string(title), FailureKind::PasswordHasLoneSurrogate, ErrorSeverity::Error, place};
}

void PasswordBox::keyPressEvent(QKeyEvent* event) {
    if (!event->matches(QKeySequence::Paste) || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Ctrl+Shift+Insert, where it is a paste key (on X), takes the primary
    // selection, as in Qt's own line box.
    const bool selection =
        event->key() == Qt::Key_Insert && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    Paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
    event->accept();
}

void PasswordBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        // With the selection dropped first, the insert adds to the text instead of replacing what
        // was selected, and the length check counts the whole text.
        deselect();
        Paste(QClipboard::Selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void PasswordBox::contextMenuEvent(QContextMenuEvent* event) {
    // popup() returns while the menu is still open, so the menu lives on the heap and deletes
    // itself on closing.
    auto* const menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [menu](const QString& text, const char* icon, QKeySequence::StandardKey keys, bool enabled) {
        QAction* const action = menu->addAction(QIcon::fromTheme(QString::fromLatin1(icon)), text);
        if (keys != QKeySequence::UnknownKey) action->setShortcut(keys);
        action->setEnabled(enabled);
        return action;
    };
    const QMimeData* const clipboard = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    connect(add(tr("&Paste"), "edit-paste", QKeySequence::Paste, clipboard != nullptr && clipboard->hasText()),
            &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
    connect(add(tr("Delete"), "edit-delete", QKeySequence::UnknownKey, hasSelectedText()), &QAction::triggered, this,
            &QLineEdit::del);
    menu->addSeparator();
    connect(add(tr("Select All"), "edit-select-all", QKeySequence::SelectAll,
                !text().isEmpty() && selectionLength() < text().size()),
            &QAction::triggered, this, &QLineEdit::selectAll);
    menu->popup(event->globalPos());
}

void PasswordBox::dragEnterEvent(QDragEnterEvent* event) {
    if (!long_text::CarriesText(*event->mimeData())) return event->ignore();
    QLineEdit::dragEnterEvent(event);
}

void PasswordBox::dragMoveEvent(QDragMoveEvent* event) {
    if (!long_text::CarriesText(*event->mimeData())) return event->ignore();
    QLineEdit::dragMoveEvent(event);
}

void PasswordBox::dropEvent(QDropEvent* event) {
    if (!long_text::CarriesText(*event->mimeData())) return event->ignore();
    if (!isReadOnly()) {
        // This copy serves only to be measured; it is wiped at the end of the block, before Qt
        // reads the drop for itself.
        const long_text::WipedText dropped(event->mimeData()->text());
        if (RefuseAsTooLong(dropped.text.size())) {
            event->ignore();
            return;
        }
    }
    QLineEdit::dropEvent(event);
}

void PasswordBox::Paste(QClipboard::Mode mode) {
    const long_text::WipedText pasted(QGuiApplication::clipboard()->text(mode));
    // An empty paste still goes ahead over a selection, since inserting nothing deletes the
    // selected text.
    if ((pasted.text.isEmpty() && !hasSelectedText()) || RefuseAsTooLong(pasted.text.size())) return;
    insert(pasted.text);
}

bool PasswordBox::RefuseAsTooLong(qsizetype incoming) {
    // The length after the insert, which replaces the selection: 10 characters with 4 selected and
    // 7 coming in give 13. Exactly kMostCharacters still fits.
    const qsizetype length = text().size() - selectionLength() + incoming;
    if (length <= kMostCharacters) return false;
    Refusal tooLong;
    // Here the column carries the length the text would have had, not a position.
    tooLong.column = static_cast<std::size_t>(length);
    const Failure failure{"Paste", FailureKind::PasswordTooLong, ErrorSeverity::Warning, tooLong};
    // Told once the event is over: a modal box opened from inside a drop or
    // the menu's handling would hold them open.
    QMetaObject::invokeMethod(this, [this, failure] { emit PasteRefused(failure); }, Qt::QueuedConnection);
    return true;
}

}  // namespace vantrel

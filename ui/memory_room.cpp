#include "ui/memory_room.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdlib>
#include <new>


namespace vantrel::memory_room {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
// For the layout, the paint and the message box that may follow. Small, so
// that a short edit still goes through when little is left.
constexpr std::size_t kMargin = 8 * kMiB;

std::size_t Characters(qsizetype count) { return static_cast<std::size_t>(count < 0 ? 0 : count); }

// The multi-line box an event is for: the box itself, or its viewport, which
// takes the mouse and drops.
QPlainTextEdit* TextBoxOf(QObject* receiver) {
    if (auto* box = qobject_cast<QPlainTextEdit*>(receiver)) return box;
    if (receiver == nullptr || !receiver->isWidgetType()) return nullptr;
    auto* box = qobject_cast<QPlainTextEdit*>(receiver->parent());
    return box != nullptr && box->viewport() == receiver ? box : nullptr;
}

qsizetype BoxCharacters(const QPlainTextEdit& box) { return box.document()->characterCount(); }

qsizetype SelectedCharacters(const QPlainTextEdit& box) {
    const QTextCursor cursor = box.textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

bool Editable(const QPlainTextEdit& box) { return !box.isReadOnly(); }

void RequireRoomForKey(const QPlainTextEdit& box, const QKeyEvent& key) {
    if (key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Cut)) {
        RequireRoomToCopy(SelectedCharacters(box));
    } else if (key.matches(QKeySequence::SelectAll)) {
        if (QGuiApplication::clipboard()->supportsSelection()) RequireRoomToCopy(BoxCharacters(box));
    } else if (key.matches(QKeySequence::Paste)) {
        // Judged by the box itself, once it has the text in hand.
    } else if (Editable(box) && !key.text().isEmpty()) {
        RequireRoomToInsert(BoxCharacters(box), key.text());
    }
}

}  // namespace

// Asked of malloc itself, which gives out what the heap holds free as well as
// fresh mappings; the block is let go untouched. Through a volatile pointer,
// so that the compiler cannot take the pair away.
bool HasRoomFor(std::size_t bytes) {
    void* volatile room = std::malloc(bytes);
    const bool hasRoom = room != nullptr;
    std::free(room);
    return hasRoom;
}

// Measured on Qt 6.4: a box takes in one line at about 6.5 bytes a
// character (the pasted copy, which the box cuts, and the document's store),
// short lines at about 11 (each line a block of its own), and the store,
// which holds the box's text too, may double as it grows.
void RequireRoomToInsert(qsizetype boxCharacters, QStringView text) {
    const std::size_t added = Characters(text.size());
    const std::size_t lines = Characters(text.count(u'\n')) + Characters(text.count(u'\r'));
    const std::size_t bytes = 2 * (4 * added + Characters(boxCharacters)) + 512 * lines + kMargin;
    if (!HasRoomFor(bytes)) throw std::bad_alloc();
}

// The selection's text is gathered by appending, which may double it, then
// converted to the clipboard's UTF-8.
void RequireRoomToCopy(qsizetype characters) {
    if (!HasRoomFor(8 * Characters(characters) + kMargin)) throw std::bad_alloc();
}

void RequireRoomForEvent(QObject* receiver, const QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonRelease:
            break;
        default:
            return;
    }
    const QPlainTextEdit* box = TextBoxOf(receiver);
    if (box == nullptr) return;
    switch (event.type()) {
        case QEvent::KeyPress:
            RequireRoomForKey(*box, static_cast<const QKeyEvent&>(event));
            break;
        case QEvent::InputMethod:
            if (Editable(*box))
                RequireRoomToInsert(BoxCharacters(*box), static_cast<const QInputMethodEvent&>(event).commitString());
            break;
        case QEvent::MouseButtonRelease: {
            // On X the end of a drag hands the selection to the primary selection.
            if (QGuiApplication::clipboard()->supportsSelection() &&
                static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton)
                RequireRoomToCopy(SelectedCharacters(*box));
            break;
        }
        default:
            break;
    }
}

}  // namespace vantrel::memory_room

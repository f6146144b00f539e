#include "ui/secret_boxes.h"

#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QString>
#include <QSignalBlocker>
#include <algorithm>
#include <limits>
#include <string>

#include "engine/wipe.h"
#include "ui/box_text.h"
#include "ui/failure_text.h"

namespace vantrel::secret_boxes {
namespace {

// A line box's undo record is a vector that Qt empties but never shrinks:
// the characters of the last edits stay in its storage. Setting the text
// anew empties the record; records of spaces written over it first leave
// nothing of the password there. Signals stay blocked: the text is the
// same before and after.
void OverwriteUndoRecord(QLineEdit& box, int records) {
    const QSignalBlocker quiet(box);
    const QString text = box.text();
    box.setText(QString());
    box.insert(QString(records, u' '));
    box.setText(text);
}

// Drops the record of the edits so far; the caret goes back where it was.
void ForgetEdits(QLineEdit& box, int records) {
    const int cursor = box.cursorPosition();
    const int selectionStart = box.selectionStart();
    const int selectionLength = box.selectionLength();
    OverwriteUndoRecord(box, records);
    if (selectionStart >= 0)
        box.setSelection(selectionStart, selectionLength);
    else
        box.setCursorPosition(cursor);
}

// Qt keeps a string's text anywhere inside its storage, with room before it
// and after it, and grows the text where it stands while the side it grows
// at has room. Else it moves the text within its storage, when the other
// side has the room and the text fills less than a third (growing at the
// start) or two thirds (growing at the end) of it; and only failing that
// does it move the text to new storage and free the old, unwiped. A change
// at the caret grows the text at its start when the caret is there, and at
// its end otherwise: with room for `incoming` characters at the end and the
// text under a third of its storage, neither way frees it.
bool HasRoom(const QString& text, qsizetype incoming) {
    return text.data_ptr().freeSpaceAtEnd() >= incoming && 3 * (text.size() + incoming) < text.capacity();
}

// Wipes all of a string's storage, the room before and after its text
// included: what Qt moves within the storage or cuts from the text stays
// there. Only storage that `text` alone holds is wiped: another holder may
// still read it.
void WipeStorage(QString& text) {
    if (text.isDetached() && text.capacity() != 0) {
        QChar* const start = text.data() - text.data_ptr().freeSpaceAtBegin();
        basWipe::WipeMemory(start, static_cast<std::size_t>(text.capacity()) * sizeof(QChar));
    }
    text = QString();
}

// Keeps the password box's storage ahead of its password, so that nothing
// of the password is ever freed unwiped, however long it grows and wherever
// it is edited:
//   - the text: storage it is moved out of is freed unwiped (HasRoom). Room
//     is made ahead, by handing the box a larger copy and wiping the old
//     storage whole; before a paste or a drop, room for what comes in too.
//   - the record of edits: one entry per character removed or inserted,
//     overwritten after every removal; its storage kept larger than the
//     entries made between two overwritings can need.
//   - a selection removed: Qt's accessibility report of the removal shares
//     the text, which then moves to new storage as it is cut, and the report
//     frees the old. While a selection stands, the box's storage is held
//     here as well, and wiped once Qt has let it go.
class PasswordKeeper final : public QObject {
public:
    explicit PasswordKeeper(QLineEdit& box) : QObject(&box), box_(box) {
        box.installEventFilter(this);
        MakeRoom(0);
        QObject::connect(&box, &QLineEdit::textChanged, this,
                         [this](const QString& text) { AfterChange(text.size()); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress: {
                const auto* key = static_cast<const QKeyEvent*>(event);
                BeforeEdit(key->matches(QKeySequence::Paste) ? ClipboardLength(QClipboard::Clipboard)
                                                              : key->text().size());
                break;
            }
            case QEvent::ContextMenu:
                // Its Undo and Redo are offered by the record.
                ForgetEdits(recorded_);
                BeforeEdit(ClipboardLength(QClipboard::Clipboard));
                break;
            case QEvent::MouseButtonRelease: BeforeEdit(ClipboardLength(QClipboard::Selection)); break;
            case QEvent::InputMethod:
                BeforeEdit(static_cast<const QInputMethodEvent*>(event)->commitString().size());
                break;
            case QEvent::Drop: {
                const QMimeData* data = static_cast<const QDropEvent*>(event)->mimeData();
                BeforeEdit(data != nullptr ? data->text().size() : 0);
                break;
            }
            default: break;
        }
        return false;
    }

private:
    static qsizetype ClipboardLength(QClipboard::Mode mode) {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (mode == QClipboard::Selection && !clipboard->supportsSelection()) return 0;
        return clipboard->text(mode).size();
    }

    void BeforeEdit(qsizetype incoming) {
        length_ = box_.text().size();
        selection_ = box_.selectionLength();
        pending_ = true;
        MakeRoom(incoming);
        if (box_.hasSelectedText()) held_ = box_.text();
    }

    void AfterChange(qsizetype length) {
        // Each change records at most one entry per character it removed or
        // inserted, and a few more. A user's edit removes the selection or
        // what it deletes; any other change is taken as all replaced.
        const qsizetype removed = pending_ ? std::max({selection_, length_ - length, qsizetype{0}}) : length_;
        const qsizetype inserted = pending_ ? length - length_ + removed : length;
        recorded_ += removed + inserted + kSpareRecords;
        // What an edit removed may stay nowhere. What it inserted is in the
        // text anyway, and may stay in the record until the next removal, or
        // until the context menu, whose Undo the record enables, opens:
        // making it anew lays the whole text out again, which Qt does on
        // every key already; the program does not do it once more.
        if (removed > 0) ForgetEdits(recorded_);
        WipeStorage(held_);
        pending_ = false;
        length_ = length;
        MakeRoom(0);
    }

    // Room for `incoming` characters and some typing after them.
    void MakeRoom(qsizetype incoming) {
        const qsizetype needed = incoming + kTypingRoom;
        const qsizetype length = box_.text().size();
        if (records_ < recorded_ + length + needed + kSpareRecords) {
            records_ = 2 * (recorded_ + length + needed + kSpareRecords);
            ForgetEdits(records_);
        }
        // No copy of the text may be held here while it grows: the old
        // storage is wiped only where the box let go of it last.
        if (!HasRoom(box_.text(), needed)) GrowText(std::max(4 * (length + needed), kReservedCharacters));
    }

    void GrowText(qsizetype capacity) {
        const QSignalBlocker quiet(box_);
        const int cursor = box_.cursorPosition();
        const int selectionStart = box_.selectionStart();
        const int selectionLength = box_.selectionLength();
        QString old = box_.text();
        QString larger;
        larger.reserve(capacity);
        larger.append(old);
        box_.setText(larger);
        larger = QString();
        WipeStorage(old);
        if (selectionStart >= 0)
            box_.setSelection(selectionStart, selectionLength);
        else
            box_.setCursorPosition(cursor);
    }

    // Overwrites the first `records` entries of the record, and empties it.
    void ForgetEdits(qsizetype records) {
        secret_boxes::ForgetEdits(box_, static_cast<int>(records));
        recorded_ = 0;
    }

    static constexpr qsizetype kTypingRoom = 256;
    static constexpr qsizetype kSpareRecords = 8;
    static constexpr qsizetype kReservedCharacters = 4096;

    QLineEdit& box_;
    QString held_;
    qsizetype length_ = 0, selection_ = 0;
    // The entries the record has room for, and those that may hold
    // characters since it was last overwritten.
    qsizetype records_ = 0, recorded_ = 0;
    bool pending_ = false;
};

}  // namespace

void GuardPasswordBox(QLineEdit& box) {
    box.setEchoMode(QLineEdit::Password);
    // Qt cuts a line box at 32767 characters unless told otherwise, and a
    // password cut short would give another key than the one typed.
    box.setMaxLength(std::numeric_limits<int>::max());
    new PasswordKeeper(box);
}

std::optional<Failure> CheckPasswordAsTyped(const QLineEdit& box, std::string_view title) {
    const QString password = box.text();
    const qsizetype at = box_text::FindLoneSurrogate(password);
    if (at < 0) return std::nullopt;
    Refusal place;
    place.column = static_cast<std::size_t>(at) + 1;
    place.codePoint = password[at].unicode();
    return Failure{std::string(title), FailureKind::PasswordHasLoneSurrogate, ErrorSeverity::Error, place};
}

}  // namespace vantrel::secret_boxes

#include "ui/secret_boxes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <QSignalBlocker>
#include <QTextDocument>
#include <algorithm>
#include <limits>
#include <string>

#include "ui/box_text.h"
#include "ui/failure_text.h"

namespace vantrel::basSecretBoxes {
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

// Grown before any password is typed: a record that grows later leaves its
// old storage behind unwiped.
constexpr int kPresizedRecords = 256;
constexpr qsizetype kReservedCharacters = 4096;

}  // namespace

void GuardPasswordBox(QLineEdit& box) {
    box.setEchoMode(QLineEdit::Password);
    // Qt cuts a line box at 32767 characters unless told otherwise, and a
    // password cut short would give another key than the one typed.
    box.setMaxLength(std::numeric_limits<int>::max());
    // The box's text grows where it stands while it has room, and storage it
    // grows out of is freed unwiped with the password typed so far in it:
    // room for kReservedCharacters is made before anything is typed.
    QString room;
    room.reserve(kReservedCharacters);
    box.setText(room);
    OverwriteUndoRecord(box, kPresizedRecords);
    // Every change, an undo in password mode too (it empties the box and
    // records what it removed), goes through textChanged, and every one is
    // followed by an overwrite: a deletion of the selection may record its
    // characters while Qt reports no undo available. A change records at most
    // one entry per character removed or inserted, and a few more; every
    // slot ever written is overwritten each time.
    QObject::connect(&box, &QLineEdit::textChanged, &box,
                     [&box, written = kPresizedRecords, length = 0](const QString& text) mutable {
                         const int changed = length + static_cast<int>(text.size()) + 4;
                         written = std::max(written, changed);
                         length = static_cast<int>(text.size());
                         ForgetEdits(box, written);
                     });
}

std::optional<Failure> CheckPasswordAsTyped(const QLineEdit& box, std::string_view title) {
    const QString password = box.text();
    const qsizetype at = basBoxText::FindLoneSurrogate(password);
    if (at < 0) return std::nullopt;
    const QString unit = QString::number(password[at].unicode(), 16).toUpper();
    return MakeFailure(std::string(title),
                       MakeText(basFailureText::kLoneSurrogateInPassword,
                                {MakeLiteral(std::to_string(at + 1)), MakeLiteral(unit.toStdString())}));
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

void MarkCopiesSecret(QLineEdit& box) {
    QClipboard* const clipboard = QGuiApplication::clipboard();
    QObject::connect(clipboard, &QClipboard::changed, &box, [&box, clipboard](QClipboard::Mode mode) {
        // Ownership is not asked: not every platform reports it. Another
        // program's data is never the focused box's selection while the
        // program is active, or is that very text.
        if (mode == QClipboard::FindBuffer || !box.hasFocus() || !box.hasSelectedText() ||
            QGuiApplication::applicationState() != Qt::ApplicationActive)
            return;
        const QMimeData* const data = clipboard->mimeData(mode);
        if (data == nullptr || data->hasFormat(QStringLiteral("x-kde-passwordManagerHint")) ||
            data->text() != box.selectedText())
            return;
        auto* const marked = new QMimeData;
        marked->setText(data->text());
        MarkSecret(*marked);
        clipboard->setMimeData(marked, mode);
    });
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

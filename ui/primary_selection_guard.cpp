/*
 * Remembers which box last had text selected and the range it stood at, and clears the primary
 * selection once that text changes. Selection signals record the source, and a later selection in
 * another watched box replaces it. Edits to a plain text box shift or drop the range, while a line
 * box drops it on any text change.
 */
#include "ui/primary_selection_guard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace vantrel {

void PrimarySelectionGuard::Watch(QPlainTextEdit& box) {
    connect(&box, &QPlainTextEdit::selectionChanged, this, [this, &box] {
        const QTextCursor selection = box.textCursor();
        // Deselecting keeps the recorded range, since the text may still be on offer.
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
    // With 10 to 15 selected, inserting 3 characters at 10 gives 13 to 18; removing 2 at 9 reaches
    // into the range and drops it.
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
    // A selection since taken over by another program is left alone.
    if (clipboard->supportsSelection() && clipboard->ownsSelection()) clipboard->clear(QClipboard::Selection);
}

}  // namespace vantrel

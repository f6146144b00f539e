// What the window's boxes keep of the texts that pass through them: the
// password exactly as typed and nowhere else, and nothing of a text once the
// user has taken it out of its box.
#pragma once

#include <QObject>
#include <optional>
#include <string_view>

#include "engine/failure.h"

class QLineEdit;
class QMimeData;
class QPlainTextEdit;

namespace vantrel::secret_boxes {

// Masks what is typed, takes the password whole however long, and keeps no
// record of its edits for undo: QLineEdit records every typed and deleted
// character for undo, which in password mode only ever empties the box.
// What was deleted goes from the record at once; the rest before the context
// menu can offer to undo it, so that a typed key costs the program the same
// at any length of password.
void GuardPasswordBox(QLineEdit& box);

// A failure titled as given when the password holds a lone UTF-16 surrogate.
// The password is taken exactly as typed, and such a unit, which no keyboard
// types, has no UTF-8 to be taken as; replacing it would make another key.
std::optional<Failure> CheckPasswordAsTyped(const QLineEdit& box, std::string_view title);

// The box keeps its undo history while it has text. Once the user empties
// it, the history goes, and with it the document's store of every character
// ever typed, so that undo cannot bring a cleared message back.
void GuardMessageBox(QPlainTextEdit& box);

// Marks data copied or dragged out of a box as a secret, for clipboard
// managers, which then keep no history of it.
void MarkSecret(QMimeData& data);

// Marks what the line box puts on the clipboard or the primary selection as
// a secret. QLineEdit copies by a call that no subclass reaches, so the mark
// is added as the data arrives there: whenever the program has just put the
// focused box's selected text on either, it is put back marked. A read-only
// line box starts no drag.
void MarkCopiesSecret(QLineEdit& box);

// On X, selecting text offers it to every program as the primary selection,
// and Qt goes on serving it after the text is gone from its box. The guard
// drops the selection once the text it was taken from is deleted, changed or
// replaced in its box.
class PrimarySelectionGuard final : public QObject {
public:
    explicit PrimarySelectionGuard(QObject* parent) : QObject(parent) {}

    void Watch(QPlainTextEdit& box);
    void Watch(QLineEdit& box);

private:
    void TakeFrom(const QObject& box, int start, int end);
    // A change of the source box's document at position: removed characters
    // went, added ones came.
    void FollowChange(const QObject& box, int position, int removed, int added);
    void Drop();

    const QObject* source_ = nullptr;  // the box the selection was taken from
    int start_ = 0, end_ = 0;          // where it stands there
};

}  // namespace vantrel::secret_boxes

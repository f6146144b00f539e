// Copies of a secret marked as such for clipboard managers, which then keep
// no history of them.
#pragma once

class QLineEdit;
class QMimeData;

namespace vantrel::clipboard_marking {

// Marks data copied or dragged out of a box as a secret.
void MarkSecret(QMimeData& data);

// Marks what the line box puts on the clipboard or the primary selection as
// a secret. QLineEdit copies by a call that no subclass reaches, so the mark
// is added as the data arrives there: whenever the program has just put the
// focused box's selected text on either, it is put back marked. A read-only
// line box starts no drag.
void MarkCopiesSecret(QLineEdit& box);

}  // namespace vantrel::clipboard_marking

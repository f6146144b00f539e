// A message box keeps its undo history while it has text. Once the user
// empties it, the history goes, and with it the document's store of every
// character ever typed, so that undo cannot bring a cleared message back.
#pragma once

class QPlainTextEdit;

namespace vantrel::undo_clearing {

void ClearUndoOnceEmptied(QPlainTextEdit& box);

}  // namespace vantrel::undo_clearing

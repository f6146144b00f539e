#include "ui/undo_clearing.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace vantrel::undo_clearing {

void ClearUndoOnceEmptied(QPlainTextEdit& box) {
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

}  // namespace vantrel::undo_clearing

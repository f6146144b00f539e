#include "ui/clipboard_marking.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

namespace vantrel::clipboard_marking {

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

}  // namespace vantrel::clipboard_marking

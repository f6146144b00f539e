#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QWidget>

namespace vantrel::accessibility {
namespace {

// A line box that the user cannot change: its text, caret and selection as
// Qt gives them for any line box, and the state read-only without editable.
class ReadOnlyLineBox final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadOnlyLineBox(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = Box()->isReadOnly();
        state.editable = !Box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return Box()->text();
        return QAccessibleWidget::text(kind);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !Box()->hasSelectedText()) return;
        *start = Box()->selectionStart();
        *end = Box()->selectionEnd();
    }
    int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) Box()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) Box()->setSelection(start, end - start);
    }

    int cursorPosition() const override { return Box()->cursorPosition(); }
    void setCursorPosition(int position) override { Box()->setCursorPosition(position); }

    QString text(int start, int end) const override { return Box()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Box()->text().size()); }

    // From where the caret stands: the box's text runs left to right from
    // the caret's place less the width of the text before it.
    QRect characterRect(int offset) const override {
        const QString text = Box()->text();
        if (offset < 0 || offset >= text.size()) return {};
        const QFontMetrics metrics = Box()->fontMetrics();
        const QRect caret = Box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int origin = caret.left() - metrics.horizontalAdvance(text.left(Box()->cursorPosition()));
        const QRect character(origin + metrics.horizontalAdvance(text.left(offset)), caret.top(),
                              metrics.horizontalAdvance(text.at(offset)), caret.height());
        return QRect(Box()->mapToGlobal(character.topLeft()), character.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point)) return offset;
        return -1;
    }

    void scrollToSubstring(int start, int) override { Box()->setCursorPosition(start); }
    // Plain text: one run without attributes.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QLineEdit* Box() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    if (!object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // The program's one window, which Qt takes for a plain widget.
    if (className == QLatin1String("vantrel::frmVantrel")) return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("QLineEdit")) {
        auto* box = static_cast<QLineEdit*>(widget);
        if (box->isReadOnly() && box->echoMode() == QLineEdit::Normal) return new ReadOnlyLineBox(box);
    }
    return nullptr;
}

}  // namespace

void InstallInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(CreateInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace vantrel::accessibility

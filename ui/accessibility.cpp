#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "ui/long_text_box.h"

namespace vantrel::accessibility {
namespace {

// Where to look for the item at an offset. At the end of the text, the word
// or sentence that ends it, as Qt's own multi-line boxes answer: Qt 6.4's
// search for the one at the very end, which its line boxes use, never returns.
int ItemOffset(int offset, QAccessible::TextBoundaryType type, int length) {
    const bool item = type == QAccessible::WordBoundary || type == QAccessible::SentenceBoundary;
    return item && offset > 0 && offset == length ? offset - 1 : offset;
}

// A line box that the user cannot change: its text, caret and selection as
// Qt gives them for any line box, and the state read-only without editable.
class ReadOnlyLineBox final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadOnlyLineBox(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Read afresh at each call: the interface outlives a change of the box's read-only flag,
        // which CreateInterface looked at only once.
        state.readOnly = Box()->isReadOnly();
        state.editable = !Box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        // This is the real text whatever the echo mode; CreateInterface makes this class only for
        // boxes that are in Normal mode, where the text is on display anyway.
        if (kind == QAccessible::Value) return Box()->text();
        return QAccessibleWidget::text(kind);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast to the base comes before the change to void*: with two bases the text interface
        // lies at another address than the object, and the caller casts the bare pointer straight
        // back.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // Without a selection QLineEdit gives -1 as the start, so the range 0 to 0 set above
        // stands instead.
        if (index != 0 || !Box()->hasSelectedText()) return;
        *start = Box()->selectionStart();
        *end = Box()->selectionEnd();
    }
    int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
    // A line box has one selection at most, so adding one replaces the one before.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) Box()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        // QLineEdit wants a start and a length, not an end: 2 to 5 becomes 3 characters from 2.
        if (index == 0) Box()->setSelection(start, end - start);
    }

    int cursorPosition() const override { return Box()->cursorPosition(); }
    void setCursorPosition(int position) override { Box()->setCursorPosition(position); }

    QString text(int start, int end) const override { return Box()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Box()->text().size()); }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        return QAccessibleTextInterface::textAtOffset(ItemOffset(offset, type, characterCount()), type, start, end);
    }

    // From where the caret stands: the box's text runs left to right from
    // the caret's place less the width of the text before it.
    QRect characterRect(int offset) const override {
        const QString text = Box()->text();
        // The offset just after the last character is a valid caret position but has no character,
        // hence no rectangle; text.at() below must not be reached with it.
        if (offset < 0 || offset >= text.size()) return {};
        const QFontMetrics metrics = Box()->fontMetrics();
        const QRect caret = Box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Negative when the box has scrolled. With the caret at 50 and 80 pixels of text before
        // it, the text begins at -30, and a character with 20 pixels before it stands at -10, out
        // of view to the left.
        const int origin = caret.left() - metrics.horizontalAdvance(text.left(Box()->cursorPosition()));
        const QRect character(origin + metrics.horizontalAdvance(text.left(offset)), caret.top(),
                              metrics.horizontalAdvance(text.at(offset)), caret.height());
        // Accessibility rectangles are in screen coordinates, while the caret's is in the box's
        // own.
        return QRect(Box()->mapToGlobal(character.topLeft()), character.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        // The point and the rectangles are both in screen coordinates, so they compare directly.
        // Each step measures the text again from its start, which suits the short text of a line
        // box.
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point)) return offset;
        return -1;
    }

    // QLineEdit scrolls to keep its caret in view, so moving the caret does the scrolling; it also
    // drops the selection.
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

// A stretch of a long text, for Qt's own search of character, word, sentence
// and line boundaries, which reads the whole text it is given.
class Stretch final : public QAccessibleTextInterface {
public:
    explicit Stretch(QString text) : text_(std::move(text)) {}

    // A stretch has no caret, selection or place on screen. These overrides stand because the base
    // class leaves them pure virtual; the boundary searches need only text() and characterCount().
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return text_.mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(text_.size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QString text_;
};

// Where a long box's soft breaks stand, read once for each state of its
// text: a screen reader asks many questions between two edits, and each of
// them maps positions between the box and the text as copied.
class SoftBreaks {
public:
    explicit SoftBreaks(const LongTextBox& box) : box_(box) {
        const QTextDocument* document = box.document();
        changed_ = QObject::connect(document, &QTextDocument::contentsChange, document, [this] { known_ = false; });
    }
    ~SoftBreaks() { QObject::disconnect(changed_); }
    SoftBreaks(const SoftBreaks&) = delete;
    SoftBreaks& operator=(const SoftBreaks&) = delete;

    int JoinedLength() const { return box_.document()->characterCount() - 1 - static_cast<int>(Positions().size()); }

    // A box position less the soft breaks before it.
    int JoinedPosition(int position) const {
        const std::vector<int>& breaks = Positions();
        return position - static_cast<int>(std::lower_bound(breaks.begin(), breaks.end(), position) - breaks.begin());
    }

    // The k-th soft break stands at joined position breaks[k] - k; a joined
    // position there or past it lies beyond the break, and so at the start
    // of the piece after it.
    int BoxPosition(int joinedPosition) const {
        const std::vector<int>& breaks = Positions();
        std::size_t low = 0, high = breaks.size();
        while (low < high) {
            const std::size_t middle = (low + high) / 2;
            if (breaks[middle] - static_cast<int>(middle) <= joinedPosition)
                low = middle + 1;
            else
                high = middle;
        }
        return joinedPosition + static_cast<int>(low);
    }

private:
    // Read again after a change, and while Qt's own handlers of the change,
    // which run before the one that tells this, ask about the new text.
    const std::vector<int>& Positions() const {
        const QTextDocument* document = box_.document();
        const std::pair size(document->characterCount(), document->blockCount());
        if (!known_ || size != size_) {
            positions_ = box_.SoftBreakPositions();
            size_ = size;
            known_ = true;
        }
        return positions_;
    }

    const LongTextBox& box_;
    QMetaObject::Connection changed_;
    mutable bool known_ = false;
    mutable std::pair<int, int> size_;
    mutable std::vector<int> positions_;
};

// A multi-line box, its text as copied: without the soft breaks that cut a
// long line into pieces, each line break a "\n". Every offset is one of that
// text; role, name and states are those of Qt's own multi-line box.
class LongBox final : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
public:
    explicit LongBox(LongTextBox* box) : QAccessibleWidget(box, QAccessible::EditableText), breaks_(*box) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiLine = true;
        state.readOnly = Box()->isReadOnly();
        state.editable = !Box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        // By way of the ranged text(), so that the value and the offsets describe the same joined
        // text.
        if (kind == QAccessible::Value) return text(0, characterCount());
        return QAccessibleWidget::text(kind);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        // Offered for a read-only box too; replaceText() then refuses the change.
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        const QTextCursor cursor = Box()->textCursor();
        if (index != 0 || !cursor.hasSelection()) return;
        *start = breaks_.JoinedPosition(cursor.selectionStart());
        *end = breaks_.JoinedPosition(cursor.selectionEnd());
    }
    int selectionCount() const override { return Box()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index != 0) return;
        QTextCursor cursor = Box()->textCursor();
        cursor.clearSelection();
        Box()->setTextCursor(cursor);
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) Box()->setTextCursor(CursorOver(start, end));
    }

    int cursorPosition() const override { return breaks_.JoinedPosition(Box()->textCursor().position()); }
    void setCursorPosition(int position) override { Box()->setTextCursor(CursorOver(position, position)); }

    QString text(int start, int end) const override {
        const int length = characterCount();
        start = std::clamp(start, 0, length);
        end = std::clamp(end, start, length);
        QString text = Box()->JoinedRawText(breaks_.BoxPosition(start), breaks_.BoxPosition(end));
        std::replace_if(
            text.begin(), text.end(), [](QChar c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator; },
            QChar(u'\n'));
        return text;
    }
    int characterCount() const override { return breaks_.JoinedLength(); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        if (type != QAccessible::LineBoundary)
            return InStretch(offset, type, start, end, &QAccessibleTextInterface::textBeforeOffset);
        if (offset < 0 || offset > characterCount()) return Nothing(start, end);
        const int lineStart = LineAt(breaks_.BoxPosition(offset)).first;
        if (lineStart == 0) return Nothing(start, end);
        // Before a paragraph's first line stands the separator that ends the
        // last line of the paragraph before.
        return Line(LineAt(lineStart - 1), start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        if (type != QAccessible::LineBoundary)
            return InStretch(offset, type, start, end, &QAccessibleTextInterface::textAfterOffset);
        if (offset < 0 || offset > characterCount()) return Nothing(start, end);
        const int lineEnd = LineAt(breaks_.BoxPosition(offset)).second;
        const QTextBlock block = Box()->document()->findBlock(lineEnd);
        // A paragraph's last line is followed by its separator.
        const int next = lineEnd == block.position() + block.length() - 1 ? lineEnd + 1 : lineEnd;
        if (next >= Box()->document()->characterCount()) return Nothing(start, end);
        return Line(LineAt(next), start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        if (type != QAccessible::LineBoundary)
            return InStretch(ItemOffset(offset, type, characterCount()), type, start, end,
                             &QAccessibleTextInterface::textAtOffset);
        if (offset < 0 || offset > characterCount()) return Nothing(start, end);
        return Line(LineAt(breaks_.BoxPosition(offset)), start, end);
    }

    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount()) return {};
        const QTextCursor cursor = CursorOver(offset, offset);
        const QRect caret = Box()->cursorRect(cursor);
        const QChar c = Box()->document()->characterAt(cursor.position());
        const QRect character(caret.topLeft(), QSize(Box()->fontMetrics().horizontalAdvance(c), caret.height()));
        return QRect(Box()->viewport()->mapToGlobal(character.topLeft()), character.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inView = Box()->viewport()->mapFromGlobal(point);
        if (!Box()->viewport()->rect().contains(inView)) return -1;
        return breaks_.JoinedPosition(Box()->cursorForPosition(inView).position());
    }
    void scrollToSubstring(int start, int) override {
        setCursorPosition(start);
        Box()->ensureCursorVisible();
    }
    // Plain text: one run without attributes.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        // A cursor edits the document whatever the widget's read-only flag says, so the flag is
        // tested here, for deleteText() and insertText() as well.
        if (Box()->isReadOnly()) return;
        QTextCursor cursor = CursorOver(start, end);
        // Replaces what the cursor selects, or inserts when start and end are the same.
        cursor.insertText(text);
    }

private:
    // Words and sentences are looked for this far on either side of an offset.
    static constexpr int kReach = 4096;

    using Search = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;

    LongTextBox* Box() const { return static_cast<LongTextBox*>(widget()); }

    SoftBreaks breaks_;

    QTextCursor CursorOver(int start, int end) const {
        QTextCursor cursor(Box()->document());
        cursor.setPosition(breaks_.BoxPosition(std::clamp(start, 0, characterCount())));
        cursor.setPosition(breaks_.BoxPosition(std::clamp(end, 0, characterCount())), QTextCursor::KeepAnchor);
        return cursor;
    }

    static QString Nothing(int* start, int* end) {
        *start = *end = -1;
        // Offsets of -1 mean that there is no such piece of text, as opposed to an empty one.
        return {};
    }

    QString InStretch(int offset, QAccessible::TextBoundaryType type, int* start, int* end, Search search) const {
        const int length = characterCount();
        // No boundary means the whole text, so neither the offset nor the reach matters.
        if (type == QAccessible::NoBoundary) {
            *start = 0;
            *end = length;
            return text(0, length);
        }
        if (offset < 0 || offset > length) return Nothing(start, end);
        // For offset 10000 in a text of 50000, the stretch runs from 5904 to 14096 and is searched
        // at 4096; a word found there at 4090 is reported at 9994. A word or sentence that runs
        // beyond the stretch is cut at its edge.
        const int from = std::max(0, offset - kReach);
        const Stretch stretch(text(from, std::min(length, offset + kReach)));
        // Called on the stretch, which does not override the searches, so Qt's own code runs; on
        // this object the same pointer would lead back to the overrides above.
        const QString found = (stretch.*search)(offset - from, type, start, end);
        // A -1 for nothing found must stay -1; shifted, it would pass for a real offset.
        if (*start >= 0) *start += from;
        if (*end >= 0) *end += from;
        return found;
    }

    // The visual line that holds a box position, from and to box positions,
    // as the box lays it out; a paragraph not laid out yet counts as one line.
    std::pair<int, int> LineAt(int position) const {
        const QTextBlock block = Box()->document()->findBlock(position);
        // The block's length counts its separator, which is left out: a paragraph at 10 of length
        // 6 gives 10 to 15.
        int from = block.position(), to = block.position() + block.length() - 1;
        if (const QTextLayout* layout = block.layout(); layout != nullptr && layout->lineCount() > 0) {
            // The layout counts from the paragraph's start. In a paragraph at 100 of length 201, a
            // line with text start 80 and length 80 gives 180 to 260.
            const QTextLine line = layout->lineForTextPosition(position - block.position());
            if (line.isValid()) {
                from = block.position() + line.textStart();
                to = std::min(to, from + line.textLength());
            }
        }
        return {from, to};
    }

    QString Line(std::pair<int, int> line, int* start, int* end) const {
        *start = breaks_.JoinedPosition(line.first);
        *end = breaks_.JoinedPosition(line.second);
        return text(*start, *end);
    }
};

// Qt calls this with the object's class name and then with those of its base classes, until an
// interface comes back. Qt owns the interface and keeps it for the life of the object.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    if (!object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // The program's one window, which Qt takes for a plain widget.
    if (className == QLatin1String("vantrel::frmVantrel")) return new QAccessibleWidget(widget, QAccessible::Window);
    // The name is the meta-object's, with its namespace, and the cast rests on it. If the class is
    // renamed and this string is not, the box quietly falls back to Qt's own interface.
    if (className == QLatin1String("vantrel::LongTextBox")) return new LongBox(static_cast<LongTextBox*>(widget));
    if (className == QLatin1String("QLineEdit")) {
        auto* box = static_cast<QLineEdit*>(widget);
        // Boxes that can be edited or that mask their text stay with Qt's own interface. The test
        // is made once, when the interface is first asked for.
        if (box->isReadOnly() && box->echoMode() == QLineEdit::Normal) return new ReadOnlyLineBox(box);
    }
    return nullptr;
}

}  // namespace

void InstallInterfaces() {
    // The static's initializer runs once, so further calls do not register the factory again.
    // Widgets whose interface Qt has already created keep it, so this belongs before the first
    // query.
    static const bool installed = [] {
        QAccessible::installFactory(CreateInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace vantrel::accessibility

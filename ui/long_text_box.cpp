#include "ui/long_text_box.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QTextLayout>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "ui/box_text.h"
#include "ui/memory_room.h"
#include "ui/secret_boxes.h"

namespace vantrel {
namespace {

// Marks the paragraph separator of a soft break. Text typed or pasted takes
// the format of the characters around it, never this one; undo brings back
// a separator with the format it had.
constexpr int kSoftBreakProperty = QTextFormat::UserProperty + 0x5642;

QTextCharFormat SoftBreakFormat() {
    QTextCharFormat format;
    format.setProperty(kSoftBreakProperty, true);
    return format;
}

// A block starts after a soft break when its own character format (that of
// the separator before it) carries the mark.
bool StartsAfterSoftBreak(const QTextBlock& block) {
    return block.charFormat().boolProperty(kSoftBreakProperty);
}

bool IsLineBreak(QChar c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator; }

// The last grapheme boundary at or before `at`, and after `lowest`; looked
// for in a short stretch around it, so that a long line is read only once.
qsizetype GraphemeBoundaryAtOrBefore(const QString& text, qsizetype at, qsizetype lowest) {
    constexpr qsizetype kContext = 64;
    const qsizetype from = std::max(lowest, at - kContext);
    const qsizetype to = std::min(text.size(), at + kContext);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from, to - from);
    finder.setPosition(at - from);
    if (finder.isAtBoundary()) return at;
    const qsizetype previous = finder.toPreviousBoundary();
    if (previous > 0) return from + previous;
    // A grapheme longer than the stretch: at least keep surrogate pairs whole.
    return QChar::isLowSurrogate(text.at(at).unicode()) ? at - 1 : at;
}

// Inserts the pieces at the cursor; the text itself in the plain format.
void InsertPieces(QTextCursor& cursor, const BoxPieces& pieces) {
    const QTextCharFormat plain;
    const QTextCharFormat soft = SoftBreakFormat();
    const QChar* const text = pieces.text.constData();
    qsizetype from = 0;
    for (const qsizetype cut : pieces.softBreaks) {
        cursor.insertText(QString::fromRawData(text + from, cut - from), plain);
        cursor.insertBlock(QTextBlockFormat(), soft);
        from = cut;
    }
    cursor.insertText(QString::fromRawData(text + from, pieces.text.size() - from), plain);
}

// The visual lines of paragraphs not laid out yet, estimated from their
// lengths. Qt counts such a paragraph as one line, and the scroll bar over
// thousands of paragraphs of a dozen lines each then spans a fraction of the
// text: its thumb jumps as the layout finds the true counts, and a drag to
// the middle shows a passage near the start. The layout puts the true count
// in place of the estimate as it reaches each paragraph.
class LineEstimate {
public:
    explicit LineEstimate(const QPlainTextEdit& box) {
        const QFontMetricsF metrics(box.font());
        // Letters, digits and the spaces of prose, in about the mix of both.
        const QString sample = QStringLiteral("The quick brown fox jumps over a lazy dog. 0123456789+/ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        advance_ = metrics.horizontalAdvance(sample) / static_cast<qreal>(sample.size());
        // Wrapping at word boundaries leaves about half a word free at the end of each line.
        const qreal wordWaste = box.wordWrapMode() == QTextOption::WrapAnywhere ? 0 : 3 * advance_;
        width_ = std::max<qreal>(box.viewport()->width() - 2 * box.document()->documentMargin() - wordWaste, advance_);
    }

    int LinesOf(QStringView paragraph) const {
        int lines = 0;
        for (qsizetype from = 0;;) {
            const qsizetype end = paragraph.indexOf(QChar::LineSeparator, from);
            const qsizetype length = (end < 0 ? paragraph.size() : end) - from;
            lines += std::max(1, static_cast<int>(std::ceil(static_cast<qreal>(length) * advance_ / width_)));
            if (end < 0) return lines;
            from = end + 1;
        }
    }

    // Every block from first to last, both included, that the layout has
    // not reached yet.
    void Apply(QTextBlock block, const QTextBlock& last) const {
        for (; block.isValid(); block = block.next()) {
            if (block.layout() == nullptr || block.layout()->lineCount() == 0) {
                QString text = block.text();
                block.setLineCount(LinesOf(text));
                basBoxText::WipeText(text);
            }
            if (block == last) break;
        }
    }

private:
    qreal advance_ = 1, width_ = 1;
};

}  // namespace

namespace basLongText {

BoxPieces CutIntoPieces(QString text) {
    BoxPieces pieces;
    const qsizetype length = text.size();
    if (length <= kPlainLength) {
        pieces.text = std::move(text);
        return pieces;
    }
    QChar* const data = text.data();
    qsizetype paragraph = 0;  // the length of the paragraph being filled
    for (qsizetype lineStart = 0;;) {
        qsizetype lineEnd = text.indexOf(u'\n', lineStart);
        if (lineEnd < 0) lineEnd = length;
        const qsizetype line = lineEnd - lineStart;
        if (lineStart > 0 && paragraph + 1 + line <= kParagraphLength) {
            data[lineStart - 1] = QChar::LineSeparator;
            paragraph += 1 + line;
        } else {
            paragraph = line;
        }
        if (line > kParagraphLength) {
            qsizetype at = lineStart;
            while (lineEnd - at > kPieceLength) {
                at = GraphemeBoundaryAtOrBefore(text, at + kPieceLength, at + 1);
                pieces.softBreaks.push_back(at);
            }
            paragraph = lineEnd - at;
        }
        if (lineEnd == length) break;
        lineStart = lineEnd + 1;
    }
    pieces.text = std::move(text);
    return pieces;
}

}  // namespace basLongText

LongTextBox::LongTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

void LongTextBox::SetPieces(const BoxPieces& pieces) {
    // Emptied first: setting a text over a long one takes half as long again.
    clear();
    if (pieces.softBreaks.empty() && pieces.text.size() <= basLongText::kPlainLength) {
        setPlainText(pieces.text);
        return;
    }
    // One edit block, so that the layout hears of the change once, not once
    // for each piece; without undo, which a new text starts afresh.
    QTextDocument* const document = this->document();
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    InsertPieces(cursor, pieces);
    LineEstimate(*this).Apply(document->firstBlock(), document->lastBlock());
    cursor.endEditBlock();
    document->setUndoRedoEnabled(undo);
    document->setModified(false);
    setTextCursor(QTextCursor(document));
}

void LongTextBox::ReadRuns(int from, int to, const std::function<void(QStringView)>& read) const {
    static constexpr char16_t kParagraphBreak = QChar::ParagraphSeparator;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        const int start = block.position();
        // The separator before the block stands at start - 1.
        if (start > from && !StartsAfterSoftBreak(block)) read(QStringView(&kParagraphBreak, 1));
        const int runFrom = std::max(from, start) - start;
        const int runTo = std::min(to, start + block.length() - 1) - start;
        if (runTo <= runFrom) continue;
        QString text = block.text();
        read(QStringView(text).sliced(runFrom, runTo - runFrom));
        basBoxText::WipeText(text);
    }
}

// Reserved for the whole range, so that the text is never moved as it grows.
QString LongTextBox::JoinedRawText(int from, int to) const {
    QString text;
    text.reserve(std::max(0, to - from));
    ReadRuns(from, to, [&text](QStringView run) { text.append(run); });
    return text;
}

// Scrolled to a line inside a paragraph, the view would draw the bottom of
// the line above at its top edge, where rounding puts its descenders: they
// look like accents on the first line. The paint starts a pixel below that
// line's top, and the line above is left out whole.
void LongTextBox::paintEvent(QPaintEvent* event) {
    // The first paragraph shown is drawn from the content offset.
    const qreal blockTop = contentOffset().y();
    const QTextLayout* const layout = firstVisibleBlock().layout();
    if (blockTop >= 0 || layout == nullptr) return QPlainTextEdit::paintEvent(event);
    qreal lineTop = blockTop;
    for (int i = 0; i < layout->lineCount(); ++i) {
        lineTop = blockTop + layout->lineAt(i).y();
        if (lineTop > -0.01) break;
    }
    const int paintTop = static_cast<int>(std::floor(lineTop)) + 1;
    if (event->rect().top() >= paintTop) return QPlainTextEdit::paintEvent(event);
    QPaintEvent below(event->region().intersected(QRect(0, paintTop, viewport()->width(), viewport()->height())));
    QPlainTextEdit::paintEvent(&below);
}

void LongTextBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    if (event->oldSize().width() != event->size().width()) EstimateLineCounts();
}

void LongTextBox::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) EstimateLineCounts();
}

// A new width or font starts the layout afresh, every paragraph at one line.
void LongTextBox::EstimateLineCounts() {
    if (document()->characterCount() <= basLongText::kPlainLength) return;
    LineEstimate(*this).Apply(document()->firstBlock(), document()->lastBlock());
    QAbstractTextDocumentLayout* const layout = document()->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
}

QString LongTextBox::JoinedRawText() const { return JoinedRawText(0, document()->characterCount() - 1); }

QMimeData* LongTextBox::createMimeDataFromSelection() const {
    const QTextCursor selection = textCursor();
    QString text = JoinedRawText(selection.selectionStart(), selection.selectionEnd());
    std::replace_if(text.begin(), text.end(), IsLineBreak, QChar(u'\n'));
    auto* mime = new QMimeData;
    mime->setText(text);
    if (secret_) basSecretBoxes::MarkSecret(*mime);
    return mime;
}

void LongTextBox::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly() || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
    QString text = source->text();
    // Judged before any of it is taken in: Qt's document cannot be trusted
    // once memory has run out inside it.
    basMemoryRoom::RequireRoomToInsert(document()->characterCount(), text);
    if (text.size() <= basLongText::kPlainLength) return QPlainTextEdit::insertFromMimeData(source);
    // Whatever breaks its lines, a long text is cut as one the program writes;
    // the box takes each of them as a paragraph break, as Qt's paste does.
    basBoxText::UnifyLineBreaks(text);
    std::replace(text.begin(), text.end(), QChar(QChar::ParagraphSeparator), QChar(u'\n'));
    BoxPieces pieces = basLongText::CutIntoPieces(std::move(text));
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const int start = cursor.position();
    InsertPieces(cursor, pieces);
    LineEstimate(*this).Apply(document()->findBlock(start), cursor.block());
    cursor.endEditBlock();
    basBoxText::WipeText(pieces.text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

}  // namespace vantrel

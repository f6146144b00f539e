#include "ui/long_text_box.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstring>
#include <functional>

#include "ui/box_text.h"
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
    if (text.size() <= basLongText::kPlainLength) return QPlainTextEdit::insertFromMimeData(source);
    // Whatever breaks its lines, a long text is cut as one the program writes;
    // the box takes each of them as a paragraph break, as Qt's paste does.
    basBoxText::UnifyLineBreaks(text);
    std::replace(text.begin(), text.end(), QChar(QChar::ParagraphSeparator), QChar(u'\n'));
    BoxPieces pieces = basLongText::CutIntoPieces(std::move(text));
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    InsertPieces(cursor, pieces);
    cursor.endEditBlock();
    basBoxText::WipeText(pieces.text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

}  // namespace vantrel

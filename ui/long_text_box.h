// A multi-line box for texts of many megabytes. A QPlainTextEdit lays out a
// whole paragraph at once, and again for every caret blink: one line of tens
// of millions of characters freezes it for seconds and is finally drawn blank.
// A long text is therefore kept in paragraphs of at most a few thousand
// characters:
//   - short lines are grouped into one paragraph, held apart by line
//     separators (U+2028), which the editor draws and copies like line breaks;
//   - a line too long for one paragraph is cut into pieces joined by soft
//     breaks: paragraph breaks marked in their character format, which the
//     box leaves out again wherever its text leaves it (copy, selection,
//     dragging, and the program's own read).
// A text of up to kPlainLength characters goes into the box as it is.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

class QMimeData;
class QTextCursor;

namespace vantrel {

// Where a LongTextBox cuts a long text into paragraphs: one ends at `end`,
// and the next starts at `next`, past the line break between them, or at
// `end` itself after a soft break. The last runs to the end of the text.
// Line breaks inside a paragraph become line separators.
struct ParagraphEnd {
    std::size_t end, next;
    bool soft;
};

// A text for a LongTextBox, its lines broken by CR LF, CR, LF, U+2028 or
// U+2029, and where it is cut; a text with no ends is set as it is.
struct BoxPieces {
    QString text;
    std::vector<ParagraphEnd> ends;
};

namespace long_text {

// Texts up to this length are set as they are, and look as they always did.
constexpr qsizetype kPlainLength = 64 * 1024;
// The longest paragraph that grouping lines makes.
constexpr qsizetype kParagraphLength = 4096;
// The length of the pieces of a line longer than a paragraph; a piece ends
// early rather than inside a character or a grapheme.
constexpr qsizetype kPieceLength = 2048;

// Cuts a text longer than kPlainLength; a shorter one keeps no ends.
BoxPieces CutIntoPieces(QString text);

// The same for an engine text (UTF-8, lines broken by CR LF, CR or LF), in
// bytes, which are never fewer than the UTF-16 units the box holds; no ends
// for a text the box takes as it is (box_text::ToBoxText).
std::vector<ParagraphEnd> CutEngineText(std::string_view text);

}  // namespace long_text

// Q_OBJECT lets findChild and qobject_cast tell a LongTextBox from a plain editor.
class LongTextBox final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit LongTextBox(QWidget* parent = nullptr);

    // Replace the box's whole text, as setPlainText does: the caret at the
    // start, the undo history cleared. A long engine text is converted a
    // paragraph at a time, straight into the box.
    void SetPieces(const BoxPieces& pieces);
    void SetEngineText(std::string_view text, const std::vector<ParagraphEnd>& ends);

    // Hands the text between two positions to read, run by run, without its
    // soft breaks: each paragraph's part as the editor holds it (line
    // separators, U+2028, in it) and each paragraph break as one U+2029. The
    // runs are the program's own copies, wiped once read. Where read refuses
    // a run (returns false), stops and gives the run's position; else `to`.
    int ReadRuns(int from, int to, const std::function<bool(QStringView)>& read) const;

    // The text between two positions, or the whole text, without its soft
    // breaks: each line break as U+2029 or U+2028, as the editor holds them.
    QString JoinedRawText(int from, int to) const;
    QString JoinedRawText() const;

    // Positions in the text as copied (soft breaks left out) and in the box.
    // A position at a soft break goes to the start of the piece after it.
    int JoinedLength() const;
    int JoinedPosition(int position) const;
    int BoxPosition(int joinedPosition) const;

    // Marks what is copied, selected or dragged out of the box as a secret
    // (secret_boxes::MarkSecret).
    void SetSecret(bool secret) { secret_ = secret; }

protected:
    // Copying, the selection and dragging all take their text from here: the
    // joined text as plain text, with "\n" line breaks and every other
    // character (a no-break space too) as it is.
    QMimeData* createMimeDataFromSelection() const override;
    // A long text pasted or dropped in is cut like one the program writes,
    // whatever its line breaks; the program's copy of it is wiped.
    void insertFromMimeData(const QMimeData* source) override;
    // No part of a line is drawn at the top edge.
    void paintEvent(QPaintEvent* event) override;
    // The scroll bar spans the whole text at every width and font.
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ReplaceText(const std::function<void(QTextCursor&)>& write);
    void EstimateLineCounts();
    // Where each soft break's separator stands, in order.
    std::vector<int> SoftBreakPositions() const;

    bool secret_ = false;
    // False while no soft break was put in since the text was last replaced
    // whole, with its undo history.
    bool mayHoldSoftBreaks_ = false;
};

}  // namespace vantrel

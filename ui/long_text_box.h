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
#include <functional>
#include <vector>

class QMimeData;
class QTextCursor;

namespace vantrel {

// A box text cut for a LongTextBox: text breaks its lines with "\n" (a
// paragraph break) or U+2028; a soft break goes before each softBreaks
// position, in ascending order.
struct BoxPieces {
    QString text;
    std::vector<qsizetype> softBreaks;
};

namespace basLongText {

// Texts up to this length are set as they are, and look as they always did.
constexpr qsizetype kPlainLength = 64 * 1024;
// The longest paragraph that grouping lines makes.
constexpr qsizetype kParagraphLength = 4096;
// The length of the pieces of a line longer than a paragraph; a piece ends
// early rather than inside a character or a grapheme.
constexpr qsizetype kPieceLength = 1024;

// Cuts a text with "\n" line breaks (as basBoxText::ToBoxText gives it) for
// a LongTextBox, in place: its characters stay, some "\n" become U+2028.
BoxPieces CutIntoPieces(QString text);

}  // namespace basLongText

// Q_OBJECT lets findChild and qobject_cast tell a LongTextBox from a plain editor.
class LongTextBox final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit LongTextBox(QWidget* parent = nullptr);

    // Replaces the box's whole text, as setPlainText does: the caret at the
    // start, the undo history cleared.
    void SetPieces(const BoxPieces& pieces);

    // Hands the text between two positions to read, run by run, without its
    // soft breaks: each paragraph's part as the editor holds it (line
    // separators, U+2028, in it) and each paragraph break as one U+2029. The
    // runs are the program's own copies, wiped once read.
    void ReadRuns(int from, int to, const std::function<void(QStringView)>& read) const;

    // The text between two positions, or the whole text, without its soft
    // breaks: each line break as U+2029 or U+2028, as the editor holds them.
    QString JoinedRawText(int from, int to) const;
    QString JoinedRawText() const;

    // Marks what is copied, selected or dragged out of the box as a secret
    // (basSecretBoxes::MarkSecret).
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
    void EstimateLineCounts();

    bool secret_ = false;
};

}  // namespace vantrel

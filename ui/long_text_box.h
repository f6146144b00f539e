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
//
// The big edits a user makes (a paste, a drop, a copy, a selection that the
// primary selection copies) are judged before Qt takes them on, by the room
// that the program lends the box (LongTextBoxHooks), and refused whole when
// memory cannot hold them: Qt's text document cannot be trusted once one of
// its own allocations has failed.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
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

// Overwrites a text of the program's own, then empties it. A text still shared
// with Qt is only let go: its storage is Qt's, and writing would copy it.
void WipeText(QString& text);

// A text of the program's own that is wiped however its scope ends, a
// failure on the way included.
struct WipedText {
    QString text;
    WipedText() = default;
    explicit WipedText(QString held) : text(std::move(held)) {}
    WipedText(const WipedText&) = delete;
    WipedText& operator=(const WipedText&) = delete;
    ~WipedText() { WipeText(text); }
};

// Whether dropped or pasted data is text: data that names files only (their
// URLs, alone or as their text too, as file managers send them) is not.
bool CarriesText(const QMimeData& data);

// Cuts a text longer than kPlainLength; a shorter one keeps no ends.
BoxPieces CutIntoPieces(QString text);

// The same for an engine text (UTF-8, lines broken by CR LF, CR or LF), in
// bytes, which are never fewer than the UTF-16 units the box holds; no ends
// for a text the box takes as it is (box_text::ToBoxText).
std::vector<ParagraphEnd> CutEngineText(std::string_view text);

}  // namespace long_text

// What the program lends a LongTextBox; each may be left empty.
struct LongTextBoxHooks {
    // Marks data copied, selected or dragged out of the box (as a secret).
    std::function<void(QMimeData&)> markCopy;
    // Whether the process could take that many more bytes now; empty: it
    // always could.
    std::function<bool(std::size_t bytes)> hasRoomFor;
    // Tells the user that an edit was refused for want of memory. Called once
    // the event that asked for it is done; the box's text is as it was.
    std::function<void()> tellRefused;
};

// Q_OBJECT lets findChild and qobject_cast tell a LongTextBox from a plain editor.
class LongTextBox final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit LongTextBox(QWidget* parent = nullptr);

    void SetHooks(LongTextBoxHooks hooks) { hooks_ = std::move(hooks); }

    // Replace the box's whole text, as setPlainText does: the caret at the
    // start, the undo history cleared. A long engine text is converted a
    // paragraph at a time, straight into the box. False, and the box empty,
    // where memory cannot hold the text.
    [[nodiscard]] bool SetPieces(const BoxPieces& pieces);
    [[nodiscard]] bool SetEngineText(std::string_view text, const std::vector<ParagraphEnd>& ends);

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

    // Where each soft break's separator stands, in order: the positions the
    // text as copied leaves out. Read from the document on each call.
    std::vector<int> SoftBreakPositions() const;

protected:
    // A refusal met while Qt handles an event is told once the event is done.
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

    // Copying, the selection and dragging all take their text from here: the
    // joined text as plain text, with "\n" line breaks and every other
    // character (a no-break space too) as it is; nothing where memory
    // cannot hold the copy.
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    // A long text pasted or dropped in is cut like one the program writes,
    // whatever its line breaks; the program's copy of it is wiped.
    void insertFromMimeData(const QMimeData* source) override;
    // Copy and cut are judged before Qt starts them, by key or by menu: Qt
    // empties the clipboard for a copy it could not make, and cuts anyway.
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A drop is judged as it enters; one refused gets the no-drop cursor.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // No part of a line is drawn at the top edge.
    void paintEvent(QPaintEvent* event) override;
    // The scroll bar spans the whole text at every width and font.
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool HasRoomFor(std::size_t bytes) const;
    bool HasRoomToCopySelection() const;
    enum class Drop { Taken, NotText, NoRoom };
    Drop JudgeDrop(const QMimeData& data) const;
    // Tells the refusal, or has it told once the event being handled is done.
    void Refuse() const;
    template <typename Handle>
    bool HandleEvent(const Handle& handle);
    // Written in place: the program's own allocations while memory runs out
    // are caught, and a std::function could make one before the catch.
    template <typename Write>
    bool ReplaceText(const Write& write);
    void EstimateLineCounts();

    LongTextBoxHooks hooks_;
    int eventDepth_ = 0;  // events of the box being handled, one inside another
    mutable bool refused_ = false;  // an edit refused in the event being handled
    bool takesDrop_ = false;  // the drag over the box, as judged on entering
    bool dropping_ = false;  // in Qt's drop, which was judged beforehand
    // False while no soft break was put in since the text was last replaced
    // whole, with its undo history.
    bool mayHoldSoftBreaks_ = false;
};

}  // namespace vantrel

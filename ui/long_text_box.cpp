#include "ui/long_text_box.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QStringDecoder>
#include <QTextLayout>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <utility>

#include "engine/wipe.h"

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

std::u16string_view UnitsOf(const QString& text) {
    const QStringView view(text);
    return {view.utf16(), static_cast<std::size_t>(view.size())};
}

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }
bool IsAscii(char16_t c) { return c < 0x80; }

// The line breaks of a text in UTF-16: CR LF, CR or LF, and in a pasted text
// the editor's own separators as well (UTF-8 texts are searched by FindUnit).
bool IsBreak(char16_t c) {
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

template <typename Unit>
std::size_t BreakLength(std::basic_string_view<Unit> text, std::size_t at) {
    return text[at] == Unit('\r') && at + 1 < text.size() && text[at + 1] == Unit('\n') ? 2 : 1;
}

std::size_t FindUnit(std::string_view text, char unit, std::size_t from) {
    const void* found = std::memchr(text.data() + from, unit, text.size() - from);
    return found == nullptr ? text.size() : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
}
std::size_t FindUnit(std::u16string_view text, char16_t unit, std::size_t from) {
    const qsizetype found = QStringView(text).indexOf(QChar(unit), static_cast<qsizetype>(from));
    return found < 0 ? text.size() : static_cast<std::size_t>(found);
}

// The first line break in [from, to), or to: in UTF-8 by the library's
// searches, which take many bytes at a time.
std::size_t FindBreak(std::string_view text, std::size_t from, std::size_t to) {
    const std::string_view stretch = text.substr(0, to);
    return std::min(FindUnit(stretch, '\n', from), FindUnit(stretch, '\r', from));
}
std::size_t FindBreak(std::u16string_view text, std::size_t from, std::size_t to) {
    while (from < to && !IsBreak(text[from])) ++from;
    return from;
}

// Finds the line breaks of a long text in one pass for each kind of break,
// with the searches the library makes fast.
template <typename Unit>
class BreakFinder {
public:
    explicit BreakFinder(std::basic_string_view<Unit> text) : text_(text) { found_.fill(kNotLookedFor); }

    // The first break at or after from, or the end of the text.
    std::size_t Next(std::size_t from) {
        std::size_t next = text_.size();
        for (std::size_t i = 0; i < kBreaks.size(); ++i) {
            if (found_[i] == kNotLookedFor || found_[i] < from) found_[i] = FindUnit(text_, kBreaks[i], from);
            next = std::min(next, found_[i]);
        }
        return next;
    }

private:
    static constexpr auto kBreaks = [] {
        if constexpr (sizeof(Unit) == 1)
            return std::array<Unit, 2>{'\n', '\r'};
        else
            return std::array<Unit, 4>{u'\n', u'\r', QChar::LineSeparator, QChar::ParagraphSeparator};
    }();
    static constexpr std::size_t kNotLookedFor = std::numeric_limits<std::size_t>::max();
    std::basic_string_view<Unit> text_;
    std::array<std::size_t, kBreaks.size()> found_;
};

// The last grapheme boundary at or before `at`, and after `lowest`; looked
// for in a short stretch around it, so that a long line is read only once.
qsizetype GraphemeBoundaryIn(QStringView text, qsizetype at) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    finder.setPosition(at);
    if (finder.isAtBoundary()) return at;
    const qsizetype previous = finder.toPreviousBoundary();
    return previous > 0 ? previous : -1;
}

constexpr std::size_t kBoundaryContext = 64;

std::size_t GraphemeBoundaryAtOrBefore(std::u16string_view text, std::size_t at, std::size_t lowest) {
    const std::size_t from = std::max(lowest, at - std::min(at, kBoundaryContext));
    const std::size_t to = std::min(text.size(), at + kBoundaryContext);
    const qsizetype found = GraphemeBoundaryIn(QStringView(text.substr(from, to - from)), static_cast<qsizetype>(at - from));
    if (found >= 0) return from + static_cast<std::size_t>(found);
    // A grapheme longer than the stretch: at least keep surrogate pairs whole.
    return QChar::isLowSurrogate(text[at]) ? at - 1 : at;
}

// The same in UTF-8: the stretch converted, the boundary measured back.
std::size_t GraphemeBoundaryAtOrBefore(std::string_view text, std::size_t at, std::size_t lowest) {
    const auto isContinuation = [&](std::size_t i) { return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; };
    while (at > lowest && isContinuation(at)) --at;
    std::size_t from = std::max(lowest, at - std::min(at, kBoundaryContext));
    while (from > lowest && isContinuation(from)) --from;
    std::size_t to = std::min(text.size(), at + kBoundaryContext);
    while (to < text.size() && isContinuation(to)) ++to;
    const long_text::WipedText held(QString::fromUtf8(text.data() + from, static_cast<qsizetype>(to - from)));
    const QString& stretch = held.text;
    const qsizetype atInStretch = QString::fromUtf8(text.data() + from, static_cast<qsizetype>(at - from)).size();
    const qsizetype found = GraphemeBoundaryIn(stretch, atInStretch);
    std::size_t boundary = at;
    if (found >= 0 && found != atInStretch) boundary = from + static_cast<std::size_t>(QStringView(stretch).first(found).toUtf8().size());
    return boundary;
}

// Where a piece may end: between two ASCII characters always, for no ASCII
// character joins a grapheme with another (a CR LF pair never stands inside
// a line); elsewhere where the grapheme finder says.
template <typename Unit>
std::size_t PieceEndAtOrBefore(std::basic_string_view<Unit> text, std::size_t at, std::size_t lowest) {
    if (IsAscii(text[at - 1]) && IsAscii(text[at])) return at;
    return GraphemeBoundaryAtOrBefore(text, at, lowest);
}

// Short lines are grouped into paragraphs of up to kParagraphLength units,
// each break between them counted as the one line separator it becomes; a
// line longer than that is cut into pieces of about kPieceLength units.
template <typename Unit>
std::vector<ParagraphEnd> CutLines(std::basic_string_view<Unit> text) {
    using long_text::kParagraphLength;
    using long_text::kPieceLength;
    std::vector<ParagraphEnd> ends;
    BreakFinder<Unit> breaks(text);
    std::size_t paragraph = 0;  // the length of the paragraph being filled
    std::size_t previousEnd = 0;
    for (std::size_t lineStart = 0;;) {
        const std::size_t lineEnd = breaks.Next(lineStart);
        const std::size_t line = lineEnd - lineStart;
        if (lineStart > 0 && paragraph + 1 + line <= kParagraphLength) {
            paragraph += 1 + line;
        } else {
            if (lineStart > 0) ends.push_back({previousEnd, lineStart, false});
            paragraph = line;
        }
        if (line > kParagraphLength) {
            std::size_t at = lineStart;
            while (lineEnd - at > kPieceLength) {
                at = PieceEndAtOrBefore(text, at + kPieceLength, at + 1);
                ends.push_back({at, at, true});
            }
            paragraph = lineEnd - at;
        }
        if (lineEnd == text.size()) return ends;
        previousEnd = lineEnd;
        lineStart = lineEnd + BreakLength(text, lineEnd);
    }
}

// ASCII is checked and widened 16 bytes at a time, in loops without an early
// exit that the compiler turns into vector code.
constexpr std::size_t kAsciiBlock = 16;

// Writes a stretch of ASCII as UTF-16; false where it holds another byte,
// with part of the stretch written.
bool WidenAscii(std::string_view text, QChar* out) {
    std::size_t at = 0;
    for (; text.size() - at >= kAsciiBlock; at += kAsciiBlock) {
        unsigned char bits = 0;
        std::array<char16_t, kAsciiBlock> block;
        for (std::size_t i = 0; i < kAsciiBlock; ++i) {
            const auto byte = static_cast<unsigned char>(text[at + i]);
            bits |= byte;
            block[i] = byte;
        }
        if (bits >= 0x80) return false;
        std::memcpy(static_cast<void*>(out + at), block.data(), sizeof block);
    }
    for (; at < text.size(); ++at) {
        if (!IsAscii(text[at])) return false;
        out[at] = QChar(static_cast<char16_t>(text[at]));
    }
    return true;
}

// Writes a stretch without line breaks as UTF-16: one of ASCII, as most are,
// widened on the spot, any other by Qt's decoder, whole. The decoder would
// drop a byte order mark at the start of each stretch; every line keeps it.
QChar* WriteUtf16(std::string_view text, QChar* out) {
    if (WidenAscii(text, out)) return out + text.size();
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.appendToBuffer(out, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}
QChar* WriteUtf16(std::u16string_view text, QChar* out) {
    // A QChar is one UTF-16 unit; copied as bytes, which GCC asks to be said.
    std::memcpy(static_cast<void*>(out), text.data(), text.size() * sizeof(QChar));
    return out + text.size();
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
        width_ = std::max<qreal>(box.viewport()->width() - 2 * box.document()->documentMargin(), advance_);
    }

    // Rather too few lines than too many: Qt's view goes blank when the
    // lines it finds as it lays out fall short of the count it was told,
    // and the scroll bar stood beyond the last line.
    int LinesOfLine(std::size_t length) const {
        return std::max(1, static_cast<int>(0.9 * static_cast<qreal>(length) * advance_ / width_));
    }

    int LinesOf(QStringView paragraph) const {
        int lines = 0;
        for (qsizetype from = 0;;) {
            const qsizetype end = paragraph.indexOf(QChar::LineSeparator, from);
            lines += LinesOfLine(static_cast<std::size_t>((end < 0 ? paragraph.size() : end) - from));
            if (end < 0) return lines;
            from = end + 1;
        }
    }

    // Every block from first to last, both included, that the layout has
    // not reached yet.
    void Apply(QTextBlock block, const QTextBlock& last) const {
        for (; block.isValid(); block = block.next()) {
            if (block.layout() == nullptr || block.layout()->lineCount() == 0) {
                const long_text::WipedText text(block.text());
                block.setLineCount(LinesOf(text.text));
            }
            if (block == last) break;
        }
    }

private:
    qreal advance_ = 1, width_ = 1;
};

// Inserts a cut text at the cursor, a paragraph at a time: each converted
// into one buffer of the program's own, its line breaks made line
// separators, and given the lines it is estimated to take. The buffer is
// wiped at the end, also when memory runs out on the way.
template <typename Unit>
void InsertParagraphs(QTextCursor& cursor, std::basic_string_view<Unit> text, const std::vector<ParagraphEnd>& ends,
                      const LineEstimate& estimate) {
    const auto paragraphEnd = [&](std::size_t i) { return i < ends.size() ? ends[i].end : text.size(); };
    std::size_t longest = 0;
    for (std::size_t i = 0, from = 0; i <= ends.size(); from = i < ends.size() ? ends[i].next : 0, ++i)
        longest = std::max(longest, paragraphEnd(i) - from);
    long_text::WipedText wiped(QString(static_cast<qsizetype>(longest), Qt::Uninitialized));
    QString& buffer = wiped.text;
    const QTextCharFormat plain;
    const QTextCharFormat soft = SoftBreakFormat();
    for (std::size_t i = 0, from = 0;; ++i) {
        const std::size_t end = paragraphEnd(i);
        QChar* out = buffer.data();
        int lines = 0;
        for (std::size_t at = from;;) {
            const std::size_t lineEnd = FindBreak(text, at, end);
            out = WriteUtf16(text.substr(at, lineEnd - at), out);
            lines += estimate.LinesOfLine(lineEnd - at);
            if (lineEnd == end) break;
            *out++ = QChar::LineSeparator;
            at = lineEnd + BreakLength(text, lineEnd);
        }
        cursor.insertText(QString::fromRawData(buffer.constData(), out - buffer.constData()), plain);
        cursor.block().setLineCount(lines);
        if (i == ends.size()) break;
        cursor.insertBlock(QTextBlockFormat(), ends[i].soft ? soft : plain);
        from = ends[i].next;
    }
}

// Room in memory for the big edits, measured on Qt 6.4: a box takes in a
// long text at about 6.5 bytes a character (the program's copy, which it
// cuts, and the document's store), each paragraph of its own costs some
// hundred bytes more, and the store, which holds the box's text too, may
// double as it grows. The margin is for the layout, the paint and a message
// box that may follow: small, so that a short edit still goes through when
// little is left.
constexpr std::size_t kMargin = std::size_t{8} << 20;

std::size_t Count(qsizetype count) { return static_cast<std::size_t>(std::max<qsizetype>(count, 0)); }

std::size_t BytesToTakeIn(std::size_t boxCharacters, std::size_t characters, std::size_t paragraphs) {
    return 2 * (4 * characters + boxCharacters) + 512 * paragraphs + kMargin;
}

// A text that the box takes as it is has a paragraph for each line; a longer
// one is cut into paragraphs that hold half a piece or more on average.
std::size_t BytesToTakeIn(std::size_t boxCharacters, QStringView text) {
    const std::size_t paragraphs = text.size() <= long_text::kPlainLength
                                       ? 1 + Count(text.count(u'\n')) + Count(text.count(u'\r'))
                                       : 1 + Count(text.size() / (long_text::kPieceLength / 2));
    return BytesToTakeIn(boxCharacters, Count(text.size()), paragraphs);
}

// A copy of a selection is gathered by appending, which may double it, then
// converted to the clipboard's UTF-8.
std::size_t BytesToCopy(std::size_t characters) { return 8 * characters + kMargin; }

}  // namespace

namespace long_text {

void WipeText(QString& text) {
    if (!text.isEmpty() && text.isDetached())
        basWipe::WipeMemory(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    text.clear();
}

// Qt gives data that holds URLs their URLs as its text, and file managers
// send a file's URL or path as text too: a line that is one of the files is
// no text of its own.
bool CarriesText(const QMimeData& data) {
    if (!data.hasText()) return false;
    const QList<QUrl> urls = data.urls();
    if (urls.isEmpty() || !std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        return true;
    const auto namesAFile = [&urls](const QString& line) {
        return std::any_of(urls.begin(), urls.end(),
                           [&](const QUrl& url) { return QUrl(line) == url || QUrl::fromLocalFile(line) == url; });
    };
    const QString text = data.text();
    for (const QStringView line : QStringView(text).tokenize(u'\n')) {
        const QString name = line.trimmed().toString();
        if (!name.isEmpty() && !namesAFile(name)) return true;
    }
    return false;
}

BoxPieces CutIntoPieces(QString text) {
    BoxPieces pieces;
    if (text.size() > kPlainLength) pieces.ends = CutLines(UnitsOf(text));
    pieces.text = std::move(text);
    return pieces;
}

// As the box would hold it, the text is longer than kPlainLength when its
// UTF-16, each CR LF taken as one break, is: every byte but a UTF-8
// continuation byte starts one unit, a four-byte sequence two.
bool IsLongEngineText(std::string_view text) {
    if (text.size() <= static_cast<std::size_t>(kPlainLength)) return false;
    if (text.size() > 3 * static_cast<std::size_t>(kPlainLength)) return true;
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        units += ((byte & 0xC0) != 0x80) + (byte >= 0xF0) - (byte == '\n' && i > 0 && text[i - 1] == '\r');
    }
    return units > static_cast<std::size_t>(kPlainLength);
}

std::vector<ParagraphEnd> CutEngineText(std::string_view text) {
    return IsLongEngineText(text) ? CutLines(text) : std::vector<ParagraphEnd>{};
}

}  // namespace long_text

LongTextBox::LongTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

// Writes the whole text into the emptied box as setPlainText does: the caret
// at the start, the undo history cleared. One edit block, so that the layout
// hears of the change once, not once for each paragraph.
template <typename Write>
bool LongTextBox::ReplaceText(const Write& write) {
    mayHoldSoftBreaks_ = true;
    QTextDocument* const document = this->document();
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    bool written = true;
    try {
        write(cursor);
    } catch (const std::bad_alloc&) {
        written = false;
    }
    cursor.endEditBlock();
    document->setUndoRedoEnabled(undo);
    if (!written) {
        // Memory ran out part way: no part of the text is left to stand as
        // if it were all of it.
        clear();
        return false;
    }
    document->setModified(false);
    setTextCursor(QTextCursor(document));
    return true;
}

// Emptied first: setting a text over a long one takes half as long again,
// and the room the old text took counts.
bool LongTextBox::SetPieces(const BoxPieces& pieces) {
    clear();
    mayHoldSoftBreaks_ = false;
    if (pieces.ends.empty() && pieces.text.size() <= long_text::kPlainLength) {
        if (!HasRoomFor(BytesToTakeIn(0, pieces.text))) return false;
        setPlainText(pieces.text);
        return true;
    }
    if (!HasRoomFor(BytesToTakeIn(0, Count(pieces.text.size()), pieces.ends.size() + 1))) return false;
    return ReplaceText([&](QTextCursor& cursor) {
        InsertParagraphs(cursor, UnitsOf(pieces.text), pieces.ends, LineEstimate(*this));
    });
}

// The engine's bytes are never fewer than the box's characters.
bool LongTextBox::SetEngineText(std::string_view text, const std::vector<ParagraphEnd>& ends) {
    clear();
    if (!HasRoomFor(BytesToTakeIn(0, text.size(), ends.size() + 1))) return false;
    return ReplaceText([&](QTextCursor& cursor) { InsertParagraphs(cursor, text, ends, LineEstimate(*this)); });
}

// A paragraph at a time: QTextBlock::text() takes a copy of exactly the
// paragraph's size, where a selection's text would grow, leaving the
// storage it grew out of behind unwiped.
int LongTextBox::ReadRuns(int from, int to, const std::function<bool(QStringView)>& read) const {
    static constexpr char16_t kParagraphBreak = QChar::ParagraphSeparator;
    // Few character formats are in use; each is looked at once. Where no
    // soft break was put in, none is looked for: that costs two searches of
    // the document for each paragraph.
    int plainIndex = -1, softIndex = -1;
    const auto isSoft = [&](const QTextBlock& block) {
        if (!mayHoldSoftBreaks_) return false;
        const int index = block.charFormatIndex();
        if (index == plainIndex) return false;
        if (index == softIndex) return true;
        const bool soft = StartsAfterSoftBreak(block);
        (soft ? softIndex : plainIndex) = index;
        return soft;
    };
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        const int start = block.position();
        if (start > to) break;
        // The separator before the block stands at start - 1.
        if (start > from && !isSoft(block) && !read(QStringView(&kParagraphBreak, 1))) return start - 1;
        const int runFrom = std::max(from, start) - start;
        const int runTo = std::min(to, start + block.length() - 1) - start;
        if (runTo <= runFrom) continue;
        const long_text::WipedText text(block.text());
        if (!read(QStringView(text.text).sliced(runFrom, runTo - runFrom))) return start + runFrom;
    }
    return to;
}

// Reserved for the whole range, so that the text is never moved as it grows.
QString LongTextBox::JoinedRawText(int from, int to) const {
    QString text;
    text.reserve(std::max(0, to - from));
    ReadRuns(from, to, [&text](QStringView run) {
        text.append(run);
        return true;
    });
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
    if (document()->characterCount() <= long_text::kPlainLength) return;
    LineEstimate(*this).Apply(document()->firstBlock(), document()->lastBlock());
    QAbstractTextDocumentLayout* const layout = document()->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
}

QString LongTextBox::JoinedRawText() const { return JoinedRawText(0, document()->characterCount() - 1); }

// A text of many megabytes has some thousands of paragraphs. Each is told by
// its character format's index, and each of the few formats in use is looked
// at once: a step costs no more than the paragraph's lookup.
std::vector<int> LongTextBox::SoftBreakPositions() const {
    std::vector<int> positions;
    if (!mayHoldSoftBreaks_) return positions;
    std::vector<std::pair<int, bool>> formats;  // each index looked at, and whether it is a soft break's
    for (QTextBlock block = document()->firstBlock().next(); block.isValid(); block = block.next()) {
        const int index = block.charFormatIndex();
        auto known =
            std::find_if(formats.begin(), formats.end(), [index](const auto& format) { return format.first == index; });
        if (known == formats.end()) known = formats.insert(formats.end(), {index, StartsAfterSoftBreak(block)});
        if (known->second) positions.push_back(block.position() - 1);
    }
    return positions;
}

bool LongTextBox::HasRoomFor(std::size_t bytes) const { return !hooks_.hasRoomFor || hooks_.hasRoomFor(bytes); }

bool LongTextBox::HasRoomToCopySelection() const {
    const QTextCursor selection = textCursor();
    return HasRoomFor(BytesToCopy(Count(selection.selectionEnd() - selection.selectionStart())));
}

void LongTextBox::Refuse() const {
    if (eventDepth_ > 0)
        refused_ = true;
    else if (hooks_.tellRefused)
        hooks_.tellRefused();
}

template <typename Handle>
bool LongTextBox::HandleEvent(const Handle& handle) {
    ++eventDepth_;
    const bool handled = handle();
    if (--eventDepth_ > 0 || !refused_) return handled;
    refused_ = false;
    Refuse();
    return handled;
}

bool LongTextBox::event(QEvent* event) {
    return HandleEvent([&] { return QPlainTextEdit::event(event); });
}

bool LongTextBox::viewportEvent(QEvent* event) {
    return HandleEvent([&] { return QPlainTextEdit::viewportEvent(event); });
}

// Copying, cutting, dragging and, on X, selecting (whatever selects: the
// primary selection copies it) all come here. A selection too long to copy
// stays, so that it can still be deleted or typed over; it is offered to no
// other program.
QMimeData* LongTextBox::createMimeDataFromSelection() const {
    auto* mime = new QMimeData;
    if (!HasRoomToCopySelection()) {
        Refuse();
        return mime;
    }
    try {
        const QTextCursor selection = textCursor();
        QString text = JoinedRawText(selection.selectionStart(), selection.selectionEnd());
        std::replace_if(text.begin(), text.end(), IsLineBreak, QChar(u'\n'));
        mime->setText(text);
    } catch (const std::bad_alloc&) {
        Refuse();
        return mime;
    }
    if (hooks_.markCopy) hooks_.markCopy(*mime);
    return mime;
}

// Without Qt's look at the text itself, which fetches a whole drag or
// clipboard each time.
bool LongTextBox::canInsertFromMimeData(const QMimeData* source) const { return long_text::CarriesText(*source); }

// Judged before any of it is taken in; a drop was judged before Qt's drop
// code began, which may have taken the dragged text out of this box already.
// A long text goes in after the selection, which goes once all of it is in,
// so that memory running out on the way takes back what was written and no
// more.
void LongTextBox::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly() || !long_text::CarriesText(*source)) return;
    const long_text::WipedText pasted(source->text());
    const QString& text = pasted.text;
    if (!dropping_ && !HasRoomFor(BytesToTakeIn(Count(document()->characterCount()), text))) return Refuse();
    if (text.size() <= long_text::kPlainLength) {
        QMimeData plain;
        plain.setText(text);
        return QPlainTextEdit::insertFromMimeData(&plain);
    }
    // Whatever breaks its lines, a long text is cut as one the program
    // writes; each break is a line break in the box, as in Qt's paste.
    QTextCursor cursor = textCursor();
    const int from = cursor.selectionStart(), to = cursor.selectionEnd();
    bool written = true;
    cursor.beginEditBlock();
    cursor.setPosition(to);
    mayHoldSoftBreaks_ = true;
    try {
        InsertParagraphs(cursor, UnitsOf(text), CutLines(UnitsOf(text)), LineEstimate(*this));
    } catch (const std::bad_alloc&) {
        written = false;
    }
    QTextCursor replaced(document());
    replaced.setPosition(written ? from : to);
    replaced.setPosition(written ? to : cursor.position(), QTextCursor::KeepAnchor);
    replaced.removeSelectedText();
    cursor.endEditBlock();
    if (!written) return Refuse();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void LongTextBox::keyPressEvent(QKeyEvent* event) {
    const bool copies = event->matches(QKeySequence::Copy) || (event->matches(QKeySequence::Cut) && !isReadOnly());
    if (copies && !HasRoomToCopySelection()) {
        event->accept();
        return Refuse();
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Qt names the actions of its standard menu; its copy and cut give way to
// the box's own, judged as by their keys (a test of the box fails should a
// Qt release name them otherwise).
void LongTextBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* const menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        void (QPlainTextEdit::*edit)() = nullptr;
        if (action->objectName() == QLatin1String("edit-copy"))
            edit = &QPlainTextEdit::copy;
        else if (action->objectName() == QLatin1String("edit-cut"))
            edit = &QPlainTextEdit::cut;
        else
            continue;
        auto* judged = new QAction(action->icon(), action->text(), menu);
        judged->setObjectName(action->objectName());
        judged->setEnabled(action->isEnabled());
        connect(judged, &QAction::triggered, this, [this, edit] {
            if (HasRoomToCopySelection())
                (this->*edit)();
            else
                Refuse();
        });
        menu->insertAction(action, judged);
        menu->removeAction(action);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

LongTextBox::Drop LongTextBox::JudgeDrop(const QMimeData& data) const {
    if (isReadOnly() || !long_text::CarriesText(data)) return Drop::NotText;
    const long_text::WipedText text(data.text());
    return HasRoomFor(BytesToTakeIn(Count(document()->characterCount()), text.text)) ? Drop::Taken : Drop::NoRoom;
}

void LongTextBox::dragEnterEvent(QDragEnterEvent* event) {
    takesDrop_ = JudgeDrop(*event->mimeData()) == Drop::Taken;
    if (!takesDrop_) return event->ignore();
    QPlainTextEdit::dragEnterEvent(event);
}

void LongTextBox::dragMoveEvent(QDragMoveEvent* event) {
    if (!takesDrop_) return event->ignore();
    QPlainTextEdit::dragMoveEvent(event);
}

// Judged once more, for memory may have gone since it entered; refused, the
// drag's source keeps what it would have moved.
void LongTextBox::dropEvent(QDropEvent* event) {
    const Drop drop = JudgeDrop(*event->mimeData());
    if (drop != Drop::Taken) {
        event->ignore();
        if (drop == Drop::NoRoom) Refuse();
        return;
    }
    dropping_ = true;
    QPlainTextEdit::dropEvent(event);
    dropping_ = false;
}

}  // namespace vantrel

// Long texts in the window's boxes: cut into short paragraphs for the editor,
// and still exactly the same text wherever it leaves the box (the program's
// read, copying, the selection), at sizes on both sides of the cut.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTextLayout>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <memory>
#include <string>

#include "engine/message_cipher.h"
#include "ui/accessibility.h"
#include "ui/box_io.h"
#include "ui/frm_vantrel.h"
#include "ui/long_text_box.h"
#include "box_watcher.h"

using vantrel::BoxPieces;
using vantrel::LongTextBox;
using vantrel::long_text::CutIntoPieces;
using vantrel::long_text::kParagraphLength;
using vantrel::long_text::kPieceLength;
using vantrel::long_text::kPlainLength;

namespace {

// Base64-like characters, in one line.
QString OneLine(qsizetype length) {
    static const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    QString text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i) text[i] = kAlphabet[(i * 7 + i / 64) % kAlphabet.size()];
    return text;
}

// Lines of the given length until the text reaches length, cut there.
QString Lines(qsizetype length, qsizetype lineLength) {
    QString text;
    for (qsizetype i = 0; text.size() < length; ++i)
        text += (i % 10 == 0 ? QString() : OneLine(lineLength - 1).mid(i % 7)) + u'\n';
    text.truncate(length);
    return text;
}

// A long line of characters that a piece must not end inside: surrogate
// pairs and letters with a combining accent, between runs of ASCII.
QString UnbreakableLine(qsizetype length) {
    QString text;
    while (text.size() < length) text += QStringLiteral("ab\U0001F600c" "e\u0301\u0302" "d\u00A0");
    return text.left(length - (text.at(length - 1).isHighSurrogate() ? 1 : 0));
}

QString WithNewlines(QString text) {
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

void AddTexts() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one line of 64 KiB") << OneLine(kPlainLength);
    QTest::newRow("one line of 64 KiB + 1") << OneLine(kPlainLength + 1);
    QTest::newRow("one line of 300 000") << OneLine(300'000);
    QTest::newRow("lines of 77, 200 000") << Lines(200'000, 77);
    QTest::newRow("lines of a paragraph's length") << Lines(200'000, kParagraphLength);
    QTest::newRow("lines of a paragraph's length + 1") << Lines(200'000, kParagraphLength + 1);
    QTest::newRow("empty lines, 70 000") << QString(70'000, u'\n');
    QTest::newRow("long and short lines") << OneLine(5000) + u'\n' + Lines(80'000, 30) + u'\n' + OneLine(9000) +
                                                 QStringLiteral("\n\n") + OneLine(kPieceLength * 3);
    QTest::newRow("surrogates and accents") << UnbreakableLine(150'000);
    // Read in slices of 4096 units, written a line at a time from ASCII.
    QTest::newRow("a surrogate pair across unit 4096") << QString(4095, u'a') + QStringLiteral("\U0001F600") + OneLine(100);
    QTest::newRow("lines with a letter beyond ASCII late in them")
        << QString(QStringLiteral("%1\u00E9%1\n").arg(OneLine(40))).repeated(1'000) + Lines(10'000, 77);
    QTest::newRow("lines that start with U+FEFF") << QString(QStringLiteral("\uFEFF%1\n").arg(OneLine(40))).repeated(2'000);
}

std::unique_ptr<LongTextBox> ShownBox() {
    auto box = std::make_unique<LongTextBox>();
    box->resize(433, 77);
    box->show();
    if (!QTest::qWaitForWindowExposed(box.get())) qFatal("the box was not shown");
    return box;
}

// The box's text as the clipboard takes it from a selection.
QString CopyOf(LongTextBox& box, int from, int to) {
    QTextCursor selection = box.textCursor();
    selection.setPosition(from);
    selection.setPosition(to, QTextCursor::KeepAnchor);
    box.setTextCursor(selection);
    QGuiApplication::clipboard()->clear();
    box.copy();
    return QGuiApplication::clipboard()->text();
}

QString CopyOfAll(LongTextBox& box) { return CopyOf(box, 0, box.document()->characterCount() - 1); }

qsizetype LongestParagraph(const QTextDocument& document) {
    qsizetype longest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        longest = std::max<qsizetype>(longest, block.length() - 1);
    return longest;
}

// Lines of text, a no-break space and a letter beyond ASCII in each, that
// the engine takes as exactly length bytes (UTF-8, each line break CR LF).
QString MessageOfEngineLength(qsizetype length) {
    QString message;
    qsizetype bytes = 0;
    const QString line = QStringLiteral("K\u00F6ln\u00A0") + OneLine(50) + u'\n';
    const qsizetype lineBytes = line.toUtf8().size() + 1;
    for (; bytes + lineBytes <= length; bytes += lineBytes) message += line;
    return message + QString(length - bytes, u'.');
}

// The thumb and the groove of a scroll bar, as its style draws them.
QRect ScrollBarPart(const QScrollBar& bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

// Drags the thumb by the mouse, in steps, to the given height on the bar.
void DragThumb(QScrollBar& bar, int toY) {
    const QPoint from = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, bar.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&bar, &event);
        QCoreApplication::processEvents();
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 8; ++step)
        send(QEvent::MouseMove, QPoint(from.x(), from.y() + (toY - from.y()) * step / 8), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(from.x(), toY), Qt::LeftButton, Qt::NoButton);
}

// Where in the text the view starts, from 0 to 1.
double ShownFrom(const LongTextBox& box) {
    return double(box.cursorForPosition(QPoint(0, 0)).position()) / box.document()->characterCount();
}

// Whether the view shows the text's last character.
bool ShowsTheEnd(const LongTextBox& box) {
    QTextCursor end(box.document());
    end.movePosition(QTextCursor::End);
    return box.viewport()->rect().contains(box.cursorRect(end));
}

QString OpensslPath() { return QStandardPaths::findExecutable(QStringLiteral("openssl")); }

}  // namespace

class LongTextBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    void cutsLongTextsIntoShortParagraphsOfTheSameCharacters_data() { AddTexts(); }
    void cutsLongTextsIntoShortParagraphsOfTheSameCharacters();
    void setsEngineTextsStraightIntoTheBox_data() { AddTexts(); }
    void setsEngineTextsStraightIntoTheBox();
    void givesBackExactlyTheTextItWasGiven_data() { AddTexts(); }
    void givesBackExactlyTheTextItWasGiven();
    void copiesASelectionAcrossSoftBreaksWithoutThem();
    void tellsScreenReadersTheTextAsCopied();
    void keepsTheBreaksTheUserMakesAndUndoes();
    void cutsALongTextPastedInWhateverItsBreaks_data();
    void cutsALongTextPastedInWhateverItsBreaks();
    void showsTextsUpTo64KiBAsAPlainBoxDoes_data();
    void showsTextsUpTo64KiBAsAPlainBoxDoes();

    void drawsNoPartOfTheLineAboveTheView();
    void fillsEachLineOfBase64ToTheEdge();
    void takesPastedLongTextsThroughTheWindowExactly();
    void scrollBarsSpanTheWholeText_data();
    void scrollBarsSpanTheWholeText();
    void takesLongMessagesThroughTheWindowExactly_data();
    void takesLongMessagesThroughTheWindowExactly();
};

void LongTextBoxTest::cutsLongTextsIntoShortParagraphsOfTheSameCharacters() {
    QFETCH(QString, text);
    const BoxPieces pieces = CutIntoPieces(text);
    QCOMPARE(pieces.text, text);
    if (text.size() <= kPlainLength) {
        QVERIFY(pieces.ends.empty());
        return;
    }
    // Put back together with their breaks, the paragraphs are the text; each
    // is short, and a soft end falls on a grapheme boundary.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    QString joined;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= pieces.ends.size(); ++i) {
        const qsizetype end = i < pieces.ends.size() ? qsizetype(pieces.ends[i].end) : text.size();
        const QString paragraph = text.mid(qsizetype(from), end - qsizetype(from));
        QVERIFY2(paragraph.size() <= kParagraphLength, qPrintable(QString("paragraph of %1 at %2").arg(paragraph.size()).arg(from)));
        joined += paragraph;
        if (i == pieces.ends.size()) break;
        const vantrel::ParagraphEnd& cut = pieces.ends[i];
        if (cut.soft) {
            QVERIFY(end > qsizetype(from));
            QCOMPARE(cut.next, cut.end);
            graphemes.setPosition(end);
            QVERIFY2(graphemes.isAtBoundary(), qPrintable(QString("piece ends inside a grapheme at %1").arg(end)));
        } else {
            QCOMPARE(text.at(end), u'\n');
            QCOMPARE(cut.next, cut.end + 1);
            joined += u'\n';
        }
        from = cut.next;
    }
    QCOMPARE(joined, text);
}

// An engine text, UTF-8 with CR LF breaks, set as the window sets it: cut
// in its UTF-8, shown with the same characters, read back the same bytes.
void LongTextBoxTest::setsEngineTextsStraightIntoTheBox() {
    QFETCH(QString, text);
    const std::string engineText = QString(text).replace(u'\n', QStringLiteral("\r\n")).toStdString();
    auto box = ShownBox();
    vantrel::BoxPieces pieces = vantrel::box_io::ToBoxPieces(engineText);
    vantrel::box_io::SetBoxText(*box, engineText, pieces);
    QCOMPARE(box->textCursor().position(), 0);
    QVERIFY(!box->document()->isUndoAvailable());
    const QString joined = box->JoinedRawText();
    QCOMPARE(WithNewlines(joined), text);
    QCOMPARE(vantrel::box_io::ReadEngineText(*box), engineText);
    if (text.size() <= kPlainLength) {
        QCOMPARE(box->blockCount(), 1 + int(text.count(u'\n')));
        return;
    }
    QVERIFY(LongestParagraph(*box->document()) <= kParagraphLength);
    // A paragraph separator of the document that the joined text lacks is a
    // soft break; it stands on a grapheme boundary of the text.
    const QString raw = box->document()->toRawText();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = 0, inText = 0; at < raw.size(); ++at, ++inText) {
        if (raw[at] != QChar::ParagraphSeparator || joined[inText] == QChar::ParagraphSeparator) continue;
        graphemes.setPosition(inText);
        QVERIFY2(graphemes.isAtBoundary(), qPrintable(QString("piece ends inside a grapheme at %1").arg(inText)));
        --inText;
    }
}

void LongTextBoxTest::givesBackExactlyTheTextItWasGiven() {
    QFETCH(QString, text);
    auto box = ShownBox();
    box->SetPieces(CutIntoPieces(text));
    QCOMPARE(box->textCursor().position(), 0);
    QVERIFY(!box->document()->isUndoAvailable());
    QVERIFY(LongestParagraph(*box->document()) <= std::max(kParagraphLength, kPlainLength));
    QCOMPARE(WithNewlines(box->JoinedRawText()), text);
    if (!text.isEmpty()) QCOMPARE(CopyOfAll(*box), text);
    // Short lines are grouped without soft breaks: Qt's own text is exact too.
    const auto& ends = CutIntoPieces(text).ends;
    if (std::none_of(ends.begin(), ends.end(), [](const vantrel::ParagraphEnd& end) { return end.soft; }))
        QCOMPARE(box->toPlainText(), text);
}

void LongTextBoxTest::copiesASelectionAcrossSoftBreaksWithoutThem() {
    const QString text = OneLine(300'000);
    auto box = ShownBox();
    box->SetPieces(CutIntoPieces(text));
    QVERIFY(box->blockCount() > 2);
    // Box positions count each soft break; the text's positions do not.
    const int secondBlock = box->document()->firstBlock().next().position();
    const int thirdBlock = box->document()->firstBlock().next().next().position();
    QCOMPARE(CopyOf(*box, 10, secondBlock + 5), text.mid(10, secondBlock - 1 - 10 + 5));
    QCOMPARE(CopyOf(*box, secondBlock - 1, thirdBlock), text.mid(secondBlock - 1, thirdBlock - secondBlock - 1));
    QCOMPARE(CopyOf(*box, secondBlock, secondBlock + 3), text.mid(secondBlock - 1, 3));
    // Only plain text: no rich-text copy of a long text to build.
    box->selectAll();
    box->copy();
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
}

// What a screen reader reads, and where it puts the caret and the selection,
// are in the text as copied: no line break where a soft break cuts the line.
void LongTextBoxTest::tellsScreenReadersTheTextAsCopied() {
    vantrel::accessibility::InstallInterfaces();
    const QString line = OneLine(100'000);
    auto box = ShownBox();
    box->SetPieces(CutIntoPieces(line + QStringLiteral("\r\n")));
    QVERIFY(box->blockCount() > 3);
    const QString copied = CopyOfAll(*box);
    QCOMPARE(copied, line + u'\n');
    QAccessibleTextInterface* const text = QAccessible::queryAccessibleInterface(box.get())->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->characterCount(), copied.size());
    QCOMPARE(text->text(0, text->characterCount()), copied);
    QCOMPARE(QAccessible::queryAccessibleInterface(box.get())->text(QAccessible::Value), copied);

    // The third piece starts two characters further on in the box.
    const int third = box->document()->firstBlock().next().next().position();
    const int offset = third - 2 + 5;
    QCOMPARE(text->text(offset - 10, offset + 10), copied.mid(offset - 10, 20));
    int start = -1, end = -1;
    QCOMPARE(text->textAtOffset(offset, QAccessible::CharBoundary, &start, &end), copied.mid(offset, 1));
    QCOMPARE(std::pair(start, end), std::pair(offset, offset + 1));
    const QString shownLine = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
    QVERIFY(start <= offset && offset < end);
    QCOMPARE(shownLine, copied.mid(start, end - start));

    QTextCursor cursor = box->textCursor();
    cursor.setPosition(third + 5);
    box->setTextCursor(cursor);
    QCOMPARE(text->cursorPosition(), offset);
    text->setCursorPosition(offset + 1);
    QCOMPARE(box->textCursor().position(), third + 6);
    text->setSelection(0, offset - 3000, offset);
    const QTextCursor selected = box->textCursor();
    QCOMPARE(box->JoinedRawText(selected.selectionStart(), selected.selectionEnd()), copied.mid(offset - 3000, 3000));
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(offset - 3000, offset));

    QAccessibleEditableTextInterface* const editable =
        QAccessible::queryAccessibleInterface(box.get())->editableTextInterface();
    QVERIFY(editable != nullptr);
    editable->insertText(offset, QStringLiteral("!"));
    QCOMPARE(text->text(offset - 1, offset + 2), copied.mid(offset - 1, 1) + u'!' + copied.mid(offset, 1));
}

void LongTextBoxTest::keepsTheBreaksTheUserMakesAndUndoes() {
    const QString text = OneLine(200'000);
    auto box = ShownBox();
    box->SetPieces(CutIntoPieces(text));
    box->setFocus();
    const int secondBlock = box->document()->firstBlock().next().position();

    // Enter inside a piece and at either end of one is the user's own line break.
    for (const int at : {100, secondBlock - 1, secondBlock}) {
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(at);
        box->setTextCursor(cursor);
        QTest::keyClick(box.get(), Qt::Key_Return);
        const qsizetype textAt = at < secondBlock ? at : at - 1;
        QCOMPARE(WithNewlines(box->JoinedRawText()), text.left(textAt) + u'\n' + text.mid(textAt));
        QCOMPARE(CopyOfAll(*box), text.left(textAt) + u'\n' + text.mid(textAt));
        box->undo();
        QCOMPARE(box->JoinedRawText(), text);
        // A letter typed there joins the text where it was typed.
        box->setTextCursor(cursor);
        QTest::keyClick(box.get(), 'x');
        QCOMPARE(box->JoinedRawText(), text.left(textAt) + u'x' + text.mid(textAt));
        box->undo();
        QCOMPARE(box->JoinedRawText(), text);
    }

    // Deleting across a soft break, and the undo that brings it back.
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(secondBlock - 3);
    cursor.setPosition(secondBlock + 2, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    QTest::keyClick(box.get(), Qt::Key_Delete);
    QCOMPARE(box->JoinedRawText(), text.left(secondBlock - 3) + text.mid(secondBlock + 1));
    box->undo();
    QCOMPARE(box->JoinedRawText(), text);
    QCOMPARE(CopyOfAll(*box), text);
}

void LongTextBoxTest::cutsALongTextPastedInWhateverItsBreaks_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("inBox");  // with each line break as "\n"
    const QString line = OneLine(150'000);
    QTest::newRow("one line") << line << line;
    QTest::newRow("a trailing LF") << line + u'\n' << line + u'\n';
    QTest::newRow("a trailing CR LF") << line + QStringLiteral("\r\n") << line + u'\n';
    const QString crLfLines = OneLine(9000) + QStringLiteral("\r\n") + OneLine(70'000) + QStringLiteral("\r\n\r\n");
    QTest::newRow("CR LF lines") << crLfLines << OneLine(9000) + u'\n' + OneLine(70'000) + QStringLiteral("\n\n");
    const QString shortLines = Lines(40'000, 30);
    QTest::newRow("short and long lines, CR and U+2029")
        << shortLines + OneLine(30'000) + u'\r' + OneLine(5000) + QChar(QChar::ParagraphSeparator) + u'x'
        << shortLines + OneLine(30'000) + u'\n' + OneLine(5000) + u'\n' + u'x';
}

// Pasted between two characters, the text is cut however its lines break,
// and undo takes the whole paste away again.
void LongTextBoxTest::cutsALongTextPastedInWhateverItsBreaks() {
    QFETCH(QString, pasted);
    QFETCH(QString, inBox);
    auto box = ShownBox();
    box->setPlainText("[]");
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(1);
    box->setTextCursor(cursor);
    QGuiApplication::clipboard()->setText(pasted);
    box->paste();
    QVERIFY(LongestParagraph(*box->document()) <= kParagraphLength);
    QCOMPARE(WithNewlines(box->JoinedRawText()), u'[' + inBox + u']');
    QCOMPARE(CopyOfAll(*box), u'[' + inBox + u']');
    box->undo();
    QCOMPARE(box->JoinedRawText(), QStringLiteral("[]"));
}

void LongTextBoxTest::showsTextsUpTo64KiBAsAPlainBoxDoes_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("one line") << OneLine(kPlainLength);
    QTest::newRow("lines") << Lines(kPlainLength, 77);
}

// Drawn by a box that was given the text as a plain one is, the same text
// shows the same pixels.
void LongTextBoxTest::showsTextsUpTo64KiBAsAPlainBoxDoes() {
    QFETCH(QString, text);
    auto box = ShownBox();
    box->setPlainText(text);
    const QImage plain = box->grab().toImage();
    box->clear();
    box->SetPieces(CutIntoPieces(text));
    QCOMPARE(box->blockCount(), 1 + int(text.count(u'\n')));
    QCOMPARE(box->grab().toImage(), plain);
}

void LongTextBoxTest::takesLongMessagesThroughTheWindowExactly_data() {
    QTest::addColumn<qsizetype>("length");
    // 49 120 bytes encrypt to 65 536 Base64 characters, the longest a box
    // shows as it is; 16 more make the first message that is cut.
    QTest::newRow("Base64 of 64 KiB") << qsizetype{49'120};
    QTest::newRow("Base64 of 64 KiB + 20") << qsizetype{49'136};
    QTest::newRow("1 MiB") << qsizetype{1 << 20};
}

void LongTextBoxTest::takesLongMessagesThroughTheWindowExactly() {
    QFETCH(qsizetype, length);
    if (OpensslPath().isEmpty()) QSKIP("the openssl command line is not installed");
    vantrel::testing::UnexpectedBoxGuard unexpected;
    vantrel::frmVantrel window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString message = MessageOfEngineLength(length);
    window.findChild<QPlainTextEdit*>("txtPlaintext")->setPlainText(message);
    window.findChild<QLineEdit*>("txtPassword")->setText("pw");
    QTest::mouseClick(window.findChild<QWidget*>("cmdEncrypt"), Qt::LeftButton);

    // What leaves txtCiphertext is the one line that openssl base64 -A reads.
    auto* ciphertext = window.findChild<LongTextBox*>("txtCiphertext");
    const QString base64 = CopyOfAll(*ciphertext);
    QCOMPARE(base64.size(), (16 + length + 16 - length % 16 + 2) / 3 * 4);
    QCOMPARE(ciphertext->blockCount() > 1, base64.size() > kPlainLength);
    QProcess openssl;
    openssl.start(OpensslPath(), {"base64", "-d", "-A"});
    openssl.write(base64.toLatin1());
    openssl.closeWriteChannel();
    QVERIFY(openssl.waitForFinished(-1));
    const QByteArray sealed = openssl.readAllStandardOutput();
    const qsizetype n = length;
    QCOMPARE(sealed.size(), 16 + n + (16 - n % 16));
    QCOMPARE(sealed.left(16).toHex(), window.findChild<QLineEdit*>("txtIV")->text().toLatin1());
    QCOMPARE(vantrel::box_io::ReadEngineText(*ciphertext), base64.toStdString());
    QVERIFY(LongestParagraph(*ciphertext->document()) <= std::max(kParagraphLength, kPlainLength));

    QTest::mouseClick(window.findChild<QWidget*>("cmdDecrypt"), Qt::LeftButton);
    auto* decrypted = window.findChild<LongTextBox*>("txtDecrypted");
    QCOMPARE(WithNewlines(decrypted->JoinedRawText()), message);
    // The copy keeps every character, the no-break space too.
    QCOMPARE(CopyOfAll(*decrypted), message);
    QVERIFY(unexpected.unexpected.isEmpty());
}

// Scrolled to every line of a wrapped paragraph in turn, the top pixel row
// of the view stays blank: nothing of the line above it shows there. A size
// between whole pixels, unhinted, puts the lines at fractional heights,
// where descenders of the line above would reach into the view.
void LongTextBoxTest::drawsNoPartOfTheLineAboveTheView() {
    auto box = ShownBox();
    box->setPlainText(QString(3000, u'x').replace(QRegularExpression("x{6}"), "gjpqy "));
    const QColor blank = box->palette().color(QPalette::Base);
    for (const qreal size : {8.0, 9.0, 10.0, 12.0}) {
        QFont font = box->font();
        font.setPointSizeF(size);
        font.setHintingPreference(QFont::PreferNoHinting);
        box->setFont(font);
        QScrollBar& bar = *box->verticalScrollBar();
        QVERIFY(bar.maximum() > 10);
        for (int line = 1; line <= 10; ++line) {
            bar.setValue(line);
            const QImage view = box->viewport()->grab().toImage();
            for (int x = 0; x < view.width(); ++x)
                QVERIFY2(view.pixelColor(x, 0) == blank,
                         qPrintable(QStringLiteral("ink at (%1, 0) at %2 pt, scrolled to line %3").arg(x).arg(size).arg(line)));
        }
    }
}

// Base64 has no words: every line but a paragraph's last is filled to
// within one character of the box's edge, wherever its "/" and "+" fall.
void LongTextBoxTest::fillsEachLineOfBase64ToTheEdge() {
    vantrel::frmVantrel window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* box = window.findChild<LongTextBox*>("txtCiphertext");
    QString base64;
    for (int i = 0; base64.size() < 3000; ++i) base64 += OneLine(5 + i % 17) + (i % 2 ? u'/' : u'+');
    box->SetPieces(CutIntoPieces(base64));
    QCoreApplication::processEvents();
    const QTextLayout* layout = box->document()->firstBlock().layout();
    QVERIFY(layout->lineCount() > 5);
    const QFontMetricsF metrics(box->font());
    qreal widest = 0;
    for (const QChar c : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"))
        widest = std::max(widest, metrics.horizontalAdvance(c));
    for (int i = 0; i + 1 < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        QVERIFY2(line.naturalTextWidth() > line.width() - widest,
                 qPrintable(QStringLiteral("line %1 is %2 of %3 wide").arg(i).arg(line.naturalTextWidth()).arg(line.width())));
    }
}

// A message of long and short CR LF lines pasted into txtPlaintext, typed
// into, encrypted; its Base64 pasted back into txtCiphertext with the line
// break that openssl ends it with, decrypted. Both boxes are cut, and the
// engine gets and gives exactly the texts.
void LongTextBoxTest::takesPastedLongTextsThroughTheWindowExactly() {
    vantrel::testing::UnexpectedBoxGuard unexpected;
    vantrel::frmVantrel window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* plaintext = window.findChild<LongTextBox*>("txtPlaintext");
    auto* ciphertext = window.findChild<LongTextBox*>("txtCiphertext");
    auto* decrypted = window.findChild<LongTextBox*>("txtDecrypted");
    QVERIFY(plaintext != nullptr);
    window.findChild<QLineEdit*>("txtPassword")->setText("pw");

    const QString lines = Lines(20'000, 40);
    QGuiApplication::clipboard()->setText(OneLine(100'000) + QStringLiteral("\r\n") + lines.left(20'000).replace(u'\n', "\r\n") +
                                          QStringLiteral("K\u00F6ln\u00A0") + UnbreakableLine(30'000) + QStringLiteral("\r\n"));
    QTest::mouseClick(plaintext->viewport(), Qt::LeftButton);
    QTest::keyClick(plaintext, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(LongestParagraph(*plaintext->document()) <= kParagraphLength);
    QTest::keyClick(plaintext, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(plaintext, '<');
    QTest::keyClick(plaintext, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(plaintext, '>');
    const QString message = u'<' + OneLine(100'000) + u'\n' + lines.left(20'000) + QStringLiteral("K\u00F6ln\u00A0") +
                            UnbreakableLine(30'000) + QStringLiteral("\n>");
    QCOMPARE(WithNewlines(plaintext->JoinedRawText()), message);
    QString engineMessage = message;
    engineMessage.replace(u'\n', QStringLiteral("\r\n"));
    const vantrel::SecretString engineText = vantrel::box_io::ReadEngineText(*plaintext);
    QCOMPARE(QString::fromUtf8(engineText.data(), qsizetype(engineText.size())), engineMessage);

    QTest::mouseClick(window.findChild<QWidget*>("cmdEncrypt"), Qt::LeftButton);
    const QString base64 = CopyOfAll(*ciphertext);
    ciphertext->clear();
    QGuiApplication::clipboard()->setText(base64 + QStringLiteral("\r\n"));
    QTest::mouseClick(ciphertext->viewport(), Qt::LeftButton);
    QTest::keyClick(ciphertext, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(LongestParagraph(*ciphertext->document()) <= kParagraphLength);
    QCOMPARE(WithNewlines(ciphertext->JoinedRawText()), base64 + u'\n');
    QTest::mouseClick(window.findChild<QWidget*>("cmdDecrypt"), Qt::LeftButton);
    QCOMPARE(WithNewlines(decrypted->JoinedRawText()), message);
    QVERIFY(unexpected.unexpected.isEmpty());
}

void LongTextBoxTest::scrollBarsSpanTheWholeText_data() {
    QTest::addColumn<qsizetype>("length");
    QTest::newRow("1 MiB") << qsizetype{1 << 20};
    QTest::newRow("16 MiB") << qsizetype{16 << 20};
}

// In each box, with a long message, its Base64 and its decryption: the
// thumb stands at the top at the start and at the foot at the end, dragging
// it to either end shows that end, and to the middle the middle of the text.
void LongTextBoxTest::scrollBarsSpanTheWholeText() {
    QFETCH(qsizetype, length);
    vantrel::testing::UnexpectedBoxGuard unexpected;
    vantrel::frmVantrel window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* plaintext = window.findChild<LongTextBox*>("txtPlaintext");
    QGuiApplication::clipboard()->setText(MessageOfEngineLength(length));
    plaintext->setFocus();
    plaintext->paste();
    QTest::mouseClick(window.findChild<QWidget*>("cmdEncrypt"), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QWidget*>("cmdDecrypt"), Qt::LeftButton);

    for (const char* name : {"txtPlaintext", "txtCiphertext", "txtDecrypted"}) {
        auto* box = window.findChild<LongTextBox*>(name);
        QScrollBar& bar = *box->verticalScrollBar();
        const QRect groove = ScrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        const auto thumb = [&] { return ScrollBarPart(bar, QStyle::SC_ScrollBarSlider); };
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(thumb().top(), groove.top());
        QCOMPARE(ShownFrom(*box), 0.0);
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QVERIFY2(groove.bottom() - thumb().bottom() <= 1, name);
        QVERIFY2(ShowsTheEnd(*box), name);

        DragThumb(bar, groove.top() - 20);
        QCOMPARE(thumb().top(), groove.top());
        QCOMPARE(ShownFrom(*box), 0.0);
        DragThumb(bar, groove.center().y());
        QVERIFY2(std::abs(ShownFrom(*box) - 0.5) < 0.06, qPrintable(QStringLiteral("%1 shows from %2 at the middle").arg(name).arg(ShownFrom(*box))));
        DragThumb(bar, groove.bottom() + 20);
        QVERIFY2(groove.bottom() - thumb().bottom() <= 1, name);
        QVERIFY2(ShowsTheEnd(*box), name);
    }
    QVERIFY(unexpected.unexpected.isEmpty());
}

QTEST_MAIN(LongTextBoxTest)
#include "long_text_box_test.moc"

// Long messages through the window: set into its boxes as the presses set
// them (ui/box_io.h), read by a screen reader, pasted, encrypted and
// decrypted, scrolled, and checked against openssl.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <string>

#include "box_watcher.h"
#include "long_texts.h"
#include "ui/accessibility.h"
#include "ui/box_io.h"
#include "ui/frm_vantrel.h"
#include "ui/long_text_box.h"

using vantrel::BoxPieces;
using vantrel::LongTextBox;
using vantrel::long_text::CutIntoPieces;
using namespace vantrel::testing;

namespace {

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

// Whether the view shows the text's last character. Where a font's lines
// are not a whole number of pixels high (Noto Sans at 9 points: 16.34), Qt
// scrolls by whole pixels and keeps the fraction, and the caret, rounded to
// whole pixels, may then end a pixel below the view: a fraction of a pixel
// of the line's descent, which counts as shown; a line cut off is more.
bool ShowsTheEnd(const LongTextBox& box) {
    QTextCursor end(box.document());
    end.movePosition(QTextCursor::End);
    const QRect caret = box.cursorRect(end);
    const QRect view = box.viewport()->rect();
    return view.contains(caret) || view.contains(caret.translated(0, -1));
}

QString OpensslPath() { return QStandardPaths::findExecutable(QStringLiteral("openssl")); }
}  // namespace

class LongMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    void setsEngineTextsStraightIntoTheBox_data() { AddTexts(); }
    void setsEngineTextsStraightIntoTheBox();
    void tellsScreenReadersTheTextAsCopied();
    void fillsEachLineOfBase64ToTheEdge();
    void takesPastedLongTextsThroughTheWindowExactly();
    void scrollBarsSpanTheWholeText_data();
    void scrollBarsSpanTheWholeText();
    void takesLongMessagesThroughTheWindowExactly_data();
    void takesLongMessagesThroughTheWindowExactly();
};

// An engine text, UTF-8 with CR LF breaks, set as the window sets it: cut
// in its UTF-8, shown with the same characters, read back the same bytes.
void LongMessagesTest::setsEngineTextsStraightIntoTheBox() {
    QFETCH(QString, text);
    const std::string engineText = QString(text).replace(u'\n', QStringLiteral("\r\n")).toStdString();
    auto box = ShownBox();
    vantrel::BoxPieces pieces = vantrel::box_io::ToBoxPieces(engineText);
    QVERIFY(vantrel::box_io::SetBoxText(*box, engineText, pieces));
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

// What a screen reader reads, and where it puts the caret and the selection,
// are in the text as copied: no line break where a soft break cuts the line.
void LongMessagesTest::tellsScreenReadersTheTextAsCopied() {
    vantrel::accessibility::InstallInterfaces();
    const QString line = OneLine(100'000);
    auto box = ShownBox();
    QVERIFY(box->SetPieces(CutIntoPieces(line + QStringLiteral("\r\n"))));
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

void LongMessagesTest::takesLongMessagesThroughTheWindowExactly_data() {
    QTest::addColumn<qsizetype>("length");
    // 49 120 bytes encrypt to 65 536 Base64 characters, the longest a box
    // shows as it is; 16 more make the first message that is cut.
    QTest::newRow("Base64 of 64 KiB") << qsizetype{49'120};
    QTest::newRow("Base64 of 64 KiB + 20") << qsizetype{49'136};
    QTest::newRow("1 MiB") << qsizetype{1 << 20};
}

void LongMessagesTest::takesLongMessagesThroughTheWindowExactly() {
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

// Base64 has no words: every line but a paragraph's last is filled to
// within one character of the box's edge, wherever its "/" and "+" fall.
void LongMessagesTest::fillsEachLineOfBase64ToTheEdge() {
    vantrel::frmVantrel window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* box = window.findChild<LongTextBox*>("txtCiphertext");
    QString base64;
    for (int i = 0; base64.size() < 3000; ++i) base64 += OneLine(5 + i % 17) + (i % 2 ? u'/' : u'+');
    QVERIFY(box->SetPieces(CutIntoPieces(base64)));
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
void LongMessagesTest::takesPastedLongTextsThroughTheWindowExactly() {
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

void LongMessagesTest::scrollBarsSpanTheWholeText_data() {
    QTest::addColumn<qsizetype>("length");
    QTest::newRow("1 MiB") << qsizetype{1 << 20};
    QTest::newRow("16 MiB") << qsizetype{16 << 20};
}

// In each box, with a long message, its Base64 and its decryption: the
// thumb stands at the top at the start and at the foot at the end, dragging
// it to either end shows that end, and to the middle the middle of the text.
void LongMessagesTest::scrollBarsSpanTheWholeText() {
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

QTEST_MAIN(LongMessagesTest)
#include "long_messages_test.moc"

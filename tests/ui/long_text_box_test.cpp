// Long texts in the window's boxes: cut into short paragraphs for the editor,
// and still exactly the same text wherever it leaves the box (the program's
// read, copying, the selection), at sizes on both sides of the cut.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <memory>
#include <string>

#include "engine/message_cipher.h"
#include "ui/box_io.h"
#include "ui/frm_vantrel.h"
#include "ui/long_text_box.h"
#include "box_watcher.h"

using vantrel::BoxPieces;
using vantrel::LongTextBox;
using vantrel::basLongText::CutIntoPieces;
using vantrel::basLongText::kParagraphLength;
using vantrel::basLongText::kPieceLength;
using vantrel::basLongText::kPlainLength;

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

QString OpensslPath() { return QStandardPaths::findExecutable(QStringLiteral("openssl")); }

}  // namespace

class LongTextBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    void cutsLongTextsIntoShortParagraphsOfTheSameCharacters_data() { AddTexts(); }
    void cutsLongTextsIntoShortParagraphsOfTheSameCharacters();
    void givesBackExactlyTheTextItWasGiven_data() { AddTexts(); }
    void givesBackExactlyTheTextItWasGiven();
    void copiesASelectionAcrossSoftBreaksWithoutThem();
    void keepsTheBreaksTheUserMakesAndUndoes();
    void cutsALongTextPastedInWhateverItsBreaks_data();
    void cutsALongTextPastedInWhateverItsBreaks();
    void showsTextsUpTo64KiBAsAPlainBoxDoes_data();
    void showsTextsUpTo64KiBAsAPlainBoxDoes();

    void takesPastedLongTextsThroughTheWindowExactly();
    void takesLongMessagesThroughTheWindowExactly_data();
    void takesLongMessagesThroughTheWindowExactly();
};

void LongTextBoxTest::cutsLongTextsIntoShortParagraphsOfTheSameCharacters() {
    QFETCH(QString, text);
    const BoxPieces pieces = CutIntoPieces(text);
    QCOMPARE(WithNewlines(pieces.text), text);
    if (text.size() <= kPlainLength) {
        QCOMPARE(pieces.text, text);
        QVERIFY(pieces.softBreaks.empty());
        return;
    }
    // Every paragraph, split at "\n" and at the soft breaks, is short; a
    // piece of a long line ends on a grapheme boundary.
    qsizetype start = 0;
    std::size_t nextSoft = 0;
    for (qsizetype at = 0; at <= pieces.text.size(); ++at) {
        const bool soft = nextSoft < pieces.softBreaks.size() && pieces.softBreaks[nextSoft] == at;
        const bool hard = at < pieces.text.size() && pieces.text[at] == u'\n';
        if (!soft && !hard && at < pieces.text.size()) continue;
        QVERIFY2(at - start <= kParagraphLength, qPrintable(QString("paragraph of %1 at %2").arg(at - start).arg(start)));
        if (soft) {
            QVERIFY(at > start);
            QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
            graphemes.setPosition(at);
            QVERIFY2(graphemes.isAtBoundary(), qPrintable(QString("piece ends inside a grapheme at %1").arg(at)));
            ++nextSoft;
        }
        start = hard ? at + 1 : at;
    }
    QCOMPARE(nextSoft, pieces.softBreaks.size());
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
    if (CutIntoPieces(text).softBreaks.empty()) QCOMPARE(box->toPlainText(), text);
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
    QVERIFY(openssl.waitForFinished());
    const QByteArray sealed = openssl.readAllStandardOutput();
    const qsizetype n = length;
    QCOMPARE(sealed.size(), 16 + n + (16 - n % 16));
    QCOMPARE(sealed.left(16).toHex(), window.findChild<QLineEdit*>("txtIV")->text().toLatin1());
    QCOMPARE(vantrel::basBoxIo::ReadEngineText(*ciphertext), base64.toStdString());
    QVERIFY(LongestParagraph(*ciphertext->document()) <= std::max(kParagraphLength, kPlainLength));

    QTest::mouseClick(window.findChild<QWidget*>("cmdDecrypt"), Qt::LeftButton);
    auto* decrypted = window.findChild<LongTextBox*>("txtDecrypted");
    QCOMPARE(WithNewlines(decrypted->JoinedRawText()), message);
    // The copy keeps every character, the no-break space too.
    QCOMPARE(CopyOfAll(*decrypted), message);
    QVERIFY(unexpected.unexpected.isEmpty());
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
    QCOMPARE(QString::fromStdString(vantrel::basBoxIo::ReadEngineText(*plaintext)), engineMessage);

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

QTEST_MAIN(LongTextBoxTest)
#include "long_text_box_test.moc"

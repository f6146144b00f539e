// The boxes as a screen reader reads them, through their accessible text: the
// word and the sentence at the caret wherever it stands, the end of the text
// included, and in a long box offsets that follow every edit made between
// two questions.
#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

#include "ui/accessibility.h"
#include "ui/long_text_box.h"

namespace {

using vantrel::LongTextBox;

// Sentences in one line, long enough to be cut into pieces, ending in
// "Last words" with nothing after it.
QString LongLine() {
    QString text;
    while (text.size() < 3 * vantrel::long_text::kPlainLength) text += QStringLiteral("Lorem ipsum dolor sit amet. ");
    return text + QStringLiteral("Last words");
}

// The text as a screen reader is given it: the box's text as copied.
QString CopiedText(const LongTextBox& box) {
    QString text = box.JoinedRawText();
    text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return text;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { vantrel::accessibility::InstallInterfaces(); }
    void init() {
        box_ = std::make_unique<LongTextBox>();
        box_->resize(400, 200);
        box_->show();
        QVERIFY(QTest::qWaitForWindowExposed(box_.get()));
    }
    void cleanup() { box_.reset(); }

    void answersTheWordAndSentenceAtTheEnd_data();
    void answersTheWordAndSentenceAtTheEnd();
    void answersTheWordAtTheEndOfAReadOnlyLineBox();
    void followsEditsBetweenQuestions();

private:
    QAccessibleTextInterface* Text() const {
        return QAccessible::queryAccessibleInterface(box_.get())->textInterface();
    }

    std::unique_ptr<LongTextBox> box_;
};

void AccessibilityTest::answersTheWordAndSentenceAtTheEnd_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << QStringLiteral("Lorem ipsum. Last words");
    QTest::newRow("cut into pieces") << LongLine();
}

// A screen reader asks for the word at the caret after each word typed,
// where the caret stands at the end; the answer is the last word, as Qt's
// own boxes give it, and the window goes on.
void AccessibilityTest::answersTheWordAndSentenceAtTheEnd() {
    QFETCH(QString, text);
    QVERIFY(box_->SetPieces(vantrel::long_text::CutIntoPieces(text)));
    QAccessibleTextInterface* const accessible = Text();
    const int end = accessible->characterCount();
    QCOMPARE(end, text.size());
    int start = -1, stop = -1;
    QCOMPARE(accessible->textAtOffset(end, QAccessible::WordBoundary, &start, &stop), QStringLiteral("words"));
    QCOMPARE(std::pair(start, stop), std::pair(end - 5, end));
    QCOMPARE(accessible->textAtOffset(end, QAccessible::SentenceBoundary, &start, &stop), QStringLiteral("Last words"));
    QCOMPARE(std::pair(start, stop), std::pair(end - 10, end));
    QCOMPARE(accessible->textAtOffset(end - 1, QAccessible::WordBoundary, &start, &stop), QStringLiteral("words"));
}

// The key and IV boxes: their 32 digits are one word.
void AccessibilityTest::answersTheWordAtTheEndOfAReadOnlyLineBox() {
    QLineEdit box;
    box.setReadOnly(true);
    box.setText(QStringLiteral("00112233445566778899aabbccddeeff"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QAccessibleTextInterface* const accessible = QAccessible::queryAccessibleInterface(&box)->textInterface();
    int start = -1, stop = -1;
    QCOMPARE(accessible->textAtOffset(32, QAccessible::WordBoundary, &start, &stop), box.text());
    QCOMPARE(std::pair(start, stop), std::pair(0, 32));
}

// Offsets are those of the text as copied, also after edits that leave the
// text's length as it was, made before the next question.
void AccessibilityTest::followsEditsBetweenQuestions() {
    QVERIFY(box_->SetPieces(vantrel::long_text::CutIntoPieces(LongLine())));
    QVERIFY(box_->SoftBreakPositions().size() > 3);
    QAccessibleTextInterface* const accessible = Text();
    const int third = box_->document()->firstBlock().next().next().position();
    QTextCursor caret(box_->document());
    caret.setPosition(third + 5);
    box_->setTextCursor(caret);
    QCOMPARE(accessible->cursorPosition(), third - 2 + 5);

    // One character gone from the first piece and one more in the third:
    // the soft breaks between move, the length stays.
    QTextCursor edit(box_->document());
    edit.setPosition(3);
    edit.deleteChar();
    edit.setPosition(third + 20);
    edit.insertText(QStringLiteral("x"));
    const QString copied = CopiedText(*box_);
    QCOMPARE(accessible->characterCount(), copied.size());
    // Where the caret stands, the text read there is the box's own.
    const QTextBlock second = box_->document()->firstBlock().next();
    for (const int at : {second.position(), second.next().position(), second.next().position() + 5}) {
        caret.setPosition(at);
        box_->setTextCursor(caret);
        const int offset = accessible->cursorPosition();
        QCOMPARE(accessible->text(offset, offset + 10), box_->JoinedRawText(at, at + 10));
        QCOMPARE(copied.mid(offset, 10), box_->JoinedRawText(at, at + 10));
        int start = -1, stop = -1;
        const QString line = accessible->textAtOffset(offset, QAccessible::LineBoundary, &start, &stop);
        QVERIFY(start <= offset && offset < stop);
        QCOMPARE(line, copied.mid(start, stop - start));
        accessible->setCursorPosition(offset + 3);
        QCOMPARE(box_->textCursor().position(), at + 3);
    }
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

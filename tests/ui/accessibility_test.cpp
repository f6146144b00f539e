// A long box as a screen reader reads it, through its accessible text: the
// word and the sentence at the caret wherever it stands, the end of the text
// included.
#include <QAccessible>
#include <QTest>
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
    box_->SetPieces(vantrel::long_text::CutIntoPieces(text));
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

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

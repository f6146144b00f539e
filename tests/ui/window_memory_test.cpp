// The window when memory runs out. In a press: this executable replaces the
// global operator new (tests/support/failing_calls.cpp), which the program's
// own copies of box texts go through (Qt's own storage takes malloc, and is
// left alone): while a limit is set, any larger request fails as it would
// under memory exhaustion.
// Outside a press (a paste, a drop, a copy): the process's address space is
// limited to what it holds plus a little, as `prlimit --as` does, so that Qt's
// own allocations meet the limit too.
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

#include "box_watcher.h"
#include "support/failing_calls.h"
#include "window_suite.h"
#include "ui/frm_vantrel.h"

#if defined(__SANITIZE_ADDRESS__)
#define VANTREL_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_UNDER_ASAN 1
#endif
#endif

namespace {

// The process's address space in bytes (the first field of /proc/self/statm, in pages).
std::size_t AddressSpaceInUse() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (statm == nullptr) return 0;
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The bytes that malloc has given out and not yet had back.
std::size_t HeapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// Lets the address space grow by headroom bytes only, for as long as it
// lives; only the soft limit moves, so it can be raised again.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(std::size_t headroom) {
        getrlimit(RLIMIT_AS, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = AddressSpaceInUse() + headroom;
        set_ = setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;
    bool set() const { return set_; }

private:
    rlimit saved_{};
    bool set_ = false;
};

constexpr qsizetype kBigText = qsizetype{16} << 20;  // characters

// Base64-like text in 76-character lines, or on one line.
QString BigText(bool lines) {
    const QString line = QString(76, u'Q') + (lines ? QStringLiteral("\n") : QString(1, u'Q'));
    return line.repeated(kBigText / line.size());
}

}  // namespace

using vantrel::testing::FailingLargeAllocations;
using vantrel::testing::BoxWatcher;

class WindowMemoryTest : public vantrel::testing::WindowSuite {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsAFailureAndKeepsTheTexts_data();
    void showsAFailureAndKeepsTheTexts();
    void refusesAnEditWithoutRoom_data();
    void refusesAnEditWithoutRoom();
    void refusesADropWithoutRoom();

private:
    QString Text(const QString& name) const {
        if (auto* lines = window_->findChild<QPlainTextEdit*>(name)) return lines->toPlainText();
        return Find<QLineEdit>(name)->text();
    }
};

void WindowMemoryTest::init() { QVERIFY(OpenWindow()); }

void WindowMemoryTest::cleanup() {
    CloseWindow();
}

void WindowMemoryTest::showsAFailureAndKeepsTheTexts_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("emptied");
    QTest::newRow("Encrypt") << "cmdEncrypt" << "txtPlaintext" << "Encrypt"
                             << QStringList{"txtIV", "txtKey", "txtCiphertext"};
    QTest::newRow("Decrypt") << "cmdDecrypt" << "txtCiphertext" << "Decrypt"
                             << QStringList{"txtKeyDecrypt", "txtDecrypted"};
}

// A press whose text is too long for the memory left shows the failure under
// the press's title, empties the boxes it would have written, keeps the text
// it read, and the next press goes through.
void WindowMemoryTest::showsAFailureAndKeepsTheTexts() {
    QFETCH(QString, button);
    QFETCH(QString, input);
    QFETCH(QString, title);
    QFETCH(QStringList, emptied);
    Find<QPlainTextEdit>("txtPlaintext")->setPlainText(QStringLiteral("short"));
    Click("cmdEncrypt");
    Click("cmdDecrypt");
    // Many short lines: cheap to lay out, 4 MiB as engine text.
    const QString longText = QString(QStringLiteral("Zm9vYmFyYmF6cXV4\n")).repeated(256 * 1024);
    Find<QPlainTextEdit>(input)->setPlainText(longText);

    BoxWatcher boxes([this, emptied] {
        QMap<QString, QString> texts;
        for (const QString& name : emptied) texts[name] = Text(name);
        return texts;
    });
    {
        const FailingLargeAllocations limit((std::size_t{1} << 20) + 1);
        Click(button);
    }
    QCOMPARE(boxes.seen.size(), std::size_t(1));
    QCOMPARE(boxes.seen[0].title, title);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("There is not enough memory for a message this long."));
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    for (const QString& name : emptied) QCOMPARE(boxes.seen[0].behind[name], QString());
    QCOMPARE(Text(input), longText);

    Find<QPlainTextEdit>(input)->setPlainText(QStringLiteral("short"));
    Click("cmdEncrypt");
    Click("cmdDecrypt");
    QCOMPARE(Text("txtDecrypted"), QStringLiteral("short"));
}

void WindowMemoryTest::refusesAnEditWithoutRoom_data() {
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("bigInBox");  // else on the clipboard
    QTest::addColumn<bool>("lines");
    QTest::addColumn<QKeySequence>("keys");
    const QString ciphertext = QStringLiteral("Encrypted Message: (IV+CT)");
    const QString plaintext = QStringLiteral("Message Plaintext");
    // The long line that the box cuts into pieces as it takes it in.
    QTest::newRow("paste one line into txtCiphertext")
        << "txtCiphertext" << ciphertext << false << false << QKeySequence(QKeySequence::Paste);
    QTest::newRow("paste lines into txtCiphertext")
        << "txtCiphertext" << ciphertext << false << true << QKeySequence(QKeySequence::Paste);
    QTest::newRow("paste lines into txtPlaintext")
        << "txtPlaintext" << plaintext << false << true << QKeySequence(QKeySequence::Paste);
    QTest::newRow("copy out of txtCiphertext")
        << "txtCiphertext" << ciphertext << true << true << QKeySequence(QKeySequence::Copy);
}

// A paste or a copy that the memory left cannot hold is refused with
// the memory message under the box's name, before the box takes any of it:
// its text stays as it was, the clipboard too, and the box and the window go
// on working.
void WindowMemoryTest::refusesAnEditWithoutRoom() {
#ifdef VANTREL_UNDER_ASAN
    QSKIP("AddressSanitizer reserves far more address space than RLIMIT_AS allows");
#endif
    QFETCH(QString, boxName);
    QFETCH(QString, title);
    QFETCH(bool, bigInBox);
    QFETCH(bool, lines);
    QFETCH(QKeySequence, keys);
    auto* box = Find<QPlainTextEdit>(boxName);
    const QString before = bigInBox ? BigText(lines) : QStringLiteral("short");
    box->setPlainText(before);
    QGuiApplication::clipboard()->setText(bigInBox ? QStringLiteral("on the clipboard") : BigText(lines));
    FocusBox(boxName);
    if (keys == QKeySequence(QKeySequence::Copy))
        box->selectAll();
    else
        box->moveCursor(QTextCursor::End);
    // The texts are made; what follows needs little memory, unless the box
    // takes the big text in or copies it out.
    BoxWatcher boxes;
    const std::size_t inUse = HeapInUse();
    {
        const AddressSpaceLimit limit(std::size_t{24} << 20);
        QVERIFY(limit.set());
        QTest::keySequence(box, keys);
    }
    // Refused before any of it was taken: nothing of a half-done copy or
    // insertion is left taken either.
    QVERIFY(HeapInUse() <= inUse + (std::size_t{4} << 20));
    QCOMPARE(boxes.seen.size(), std::size_t(1));
    QCOMPARE(boxes.seen[0].title, title);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("There is not enough memory for a message this long."));
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    QVERIFY(box->toPlainText() == before);
    if (bigInBox) QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("on the clipboard"));

    // The document is sound: a short text goes in and through both presses.
    box->setPlainText(QStringLiteral("short"));
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_X);
    QCOMPARE(box->toPlainText(), QStringLiteral("shortx"));
    Find<QPlainTextEdit>("txtPlaintext")->setPlainText(QStringLiteral("short"));
    Click("cmdEncrypt");
    Click("cmdDecrypt");
    QCOMPARE(Text("txtDecrypted"), QStringLiteral("short"));
}

// The whole of a long txtDecrypted dragged into an empty txtPlaintext, with
// too little memory left to take it in: the box refuses the drag as it
// enters, with the no-drop cursor, and stays exactly as it was.
void WindowMemoryTest::refusesADropWithoutRoom() {
#ifdef VANTREL_UNDER_ASAN
    QSKIP("AddressSanitizer reserves far more address space than RLIMIT_AS allows");
#endif
    auto* plaintext = Find<QPlainTextEdit>("txtPlaintext");
    QMimeData dragged;
    dragged.setText(BigText(true));
    const QPoint at = plaintext->viewport()->rect().center();
    {
        const AddressSpaceLimit limit(std::size_t{24} << 20);
        QVERIFY(limit.set());
        QDragEnterEvent enter(at, Qt::MoveAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(plaintext->viewport(), &enter);
        QVERIFY(!enter.isAccepted());
    }
    QCOMPARE(plaintext->toPlainText(), QString());
    QVERIFY(!plaintext->document()->isUndoAvailable());
    QDragEnterEvent enter(at, Qt::MoveAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plaintext->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDragLeaveEvent leave;
    QApplication::sendEvent(plaintext->viewport(), &leave);
}

QTEST_MAIN(WindowMemoryTest)
#include "window_memory_test.moc"

// The window when memory runs out in a press. This executable replaces the
// global operator new, which the program's own copies of box texts go
// through (Qt's own storage takes malloc, and is left alone): while a limit
// is set, any larger request fails as it would under memory exhaustion.
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

#include "box_watcher.h"
#include "window_suite.h"
#include "ui/frm_vantrel.h"

namespace {

std::size_t refusedAbove = 0;  // 0: no limit

void* Allocate(std::size_t size) {
    if (refusedAbove != 0 && size > refusedAbove) throw std::bad_alloc();
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

// Sets the limit for as long as it lives.
class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t bytes) { refusedAbove = bytes; }
    ~AllocationLimit() { refusedAbove = 0; }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;
};

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

using vantrel::testing::BoxWatcher;

class WindowMemoryTest : public vantrel::testing::WindowSuite {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsAFailureAndKeepsTheTexts_data();
    void showsAFailureAndKeepsTheTexts();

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
        const AllocationLimit limit(std::size_t{1} << 20);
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

QTEST_MAIN(WindowMemoryTest)
#include "window_memory_test.moc"

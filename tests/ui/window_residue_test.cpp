// The window's presses, looked at through every block freed while they run:
// tests/support/freed_blocks.cpp replaces malloc for this executable, so Qt's
// storage counts as much as the program's own. A press reads the message and
// the password into copies of its own and converts the results for the
// boxes; none of those copies may be freed unwiped.
//
// Qt's own copies that no public means reaches are left out, each by name
// and with why (kQtOwnCopies). What Qt keeps as a password is typed (its
// text's storage, its undo record) is its own as well: the presses find the
// password set whole before they start.
#include <QAbstractButton>
#include <QGuiApplication>
#include <QMap>
#include <QStringList>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <dlfcn.h>
#include <link.h>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "box_watcher.h"
#include "window_suite.h"
#include "support/failing_calls.h"
#include "support/freed_blocks.h"
#include "support/hex.h"
#include "ui/box_io.h"
#include "ui/frm_vantrel.h"
#include "ui/long_text_box.h"

namespace {

// Long and distinctive, so that no chance match can happen; longer than a
// string keeps inside itself, so that every copy is on the heap.
constexpr std::string_view kPasswordMarker = "pw-MARKER-5e0c7b2a9d4f1863-pw";
constexpr std::string_view kMessageMarker = "msg-MARKER-3a8f60d1c7e2b954-msg";

using vantrel::testing::FreedBlocks;

// The end of one line of the message, a paragraph separator and the start of
// the next, in UTF-16.
std::string AcrossALineBreak(const char* separator = "\x29\x20") {
    std::string units;
    for (const char c : kMessageMarker) units += {c, '\0'};
    units += std::string(separator, 2);
    for (const char c : kMessageMarker) units += {c, '\0'};
    return units;
}

// The functions of Qt's whose own frees go into no journal, and why. Each
// frees a copy that no public means reaches, which stays in the freed memory
// of the heap like Qt's other copies. Only the blocks such a function frees
// by its own call are left out, none it frees through another.
struct QtOwnCopy {
    const char* function;  // mangled, as the dynamic linker knows it
    const char* why;
};
constexpr QtOwnCopy kQtOwnCopies[] = {
    {"_ZN9QLineEdit10paintEventEP11QPaintEvent",
     "Qt 6.8 measures a whole copy of a line box's text, a key's or the password's, as it draws the box, and frees "
     "it itself; Qt 6.4 makes none"},
};

// Where the dynamic linker has a function, and its length; false if nowhere.
bool FindFunction(const char* mangledName, const void*& start, std::size_t& size) {
    start = dlsym(RTLD_DEFAULT, mangledName);
    Dl_info info;
    void* symbol = nullptr;
    if (start == nullptr || dladdr1(start, &info, &symbol, RTLD_DL_SYMENT) == 0 || symbol == nullptr)
        return false;
    size = static_cast<const ElfW(Sym)*>(symbol)->st_size;
    return size != 0;
}

// Memory runs out at the nth allocation of a press: counted from the button's
// taking the release that presses it (not in the test's own making of the
// click) to the end of the window's handling of the click.
class FailingPress final : public QObject {
public:
    FailingPress(QAbstractButton& button, std::size_t nth) : nth_(nth) {
        button.installEventFilter(this);
        // After the window's own handler, which was connected first.
        connect(&button, &QAbstractButton::clicked, this, &FailingPress::Disarm);
    }

    // Whether the chosen allocation came, and so failed.
    bool Failed() {
        Disarm();
        return failed_;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease && !failing_) failing_.emplace(nth_);
        return false;
    }

private:
    void Disarm() {
        if (!failing_) return;
        failed_ = failing_->Failed();
        failing_.reset();
    }

    std::size_t nth_;
    std::optional<vantrel::testing::FailingOperatorNew> failing_;
    bool failed_ = false;
};

}  // namespace

class WindowResidueTest : public vantrel::testing::WindowSuite {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theJournalSeesAnUnwipedCopyOfEitherKind();
    void pressesFreeNoCopyOfTheirSecrets_data();
    void pressesFreeNoCopyOfTheirSecrets();
    void pressesRunningOutOfMemoryFreeNoCopyOfTheirSecrets_data();
    void pressesRunningOutOfMemoryFreeNoCopyOfTheirSecrets();

private:
    QMap<QString, QString> BoxTexts() const {
        QMap<QString, QString> texts;
        for (const char* name : {"txtPlaintext", "txtCiphertext", "txtDecrypted"})
            texts[name] = Find<QPlainTextEdit>(name)->toPlainText();
        for (const char* name : {"txtPassword", "txtKey", "txtIV", "txtKeyDecrypt"})
            texts[name] = Find<QLineEdit>(name)->text();
        return texts;
    }

};

void WindowResidueTest::initTestCase() {
    for (const QtOwnCopy& copy : kQtOwnCopies) {
        const void* start = nullptr;
        std::size_t size = 0;
        QVERIFY2(FindFunction(copy.function, start, size),
                 QByteArray(copy.function) + " is gone; it was left out because " + copy.why);
        vantrel::testing::LeaveOutBlocksFreedBy(start, size);
    }
}

void WindowResidueTest::init() { QVERIFY(OpenWindow()); }

void WindowResidueTest::cleanup() {
    CloseWindow();
}

// A QString (UTF-16) and a std::string (UTF-8) let go without a wipe.
void WindowResidueTest::theJournalSeesAnUnwipedCopyOfEitherKind() {
    FreedBlocks freed;
    { const QString copy = QString::fromLatin1(kMessageMarker.data(), qsizetype(kMessageMarker.size())) + u'!'; }
    { const std::string copy = std::string(kPasswordMarker) + '!'; }
    freed.Stop();
    QVERIFY(freed.HoldUtf16(kMessageMarker));
    QVERIFY(freed.Hold(kPasswordMarker));
}

void WindowResidueTest::pressesFreeNoCopyOfTheirSecrets_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("lines");
    QTest::newRow("Simple") << "optKDFSimple" << 1000;
    QTest::newRow("PBKDF1") << "optKDF1" << 1000;
    QTest::newRow("PBKDF2") << "optKDF2" << 1000;
    // 224000 characters: the long-text boxes cut it, the engine works in pieces.
    QTest::newRow("long, PBKDF2") << "optKDF2" << 7000;
}

// A fresh window for each method: the boxes a press writes into are empty
// before it, so whatever is found was let go by the press itself.
void WindowResidueTest::pressesFreeNoCopyOfTheirSecrets() {
    QFETCH(QString, option);
    QFETCH(int, lines);
    // In lines, so that a copy of the whole text can be told from the copies
    // of single paragraphs that Qt's text layout makes and frees as it draws.
    QString message;
    for (int i = 0; i < lines; ++i)
        message += QString::fromLatin1(kMessageMarker.data(), qsizetype(kMessageMarker.size())) + u'\n';
    Find<QPlainTextEdit>("txtPlaintext")->setPlainText(message);
    Find<QLineEdit>("txtPassword")
        ->setText(QString::fromLatin1(kPasswordMarker.data(), qsizetype(kPasswordMarker.size())));
    Find<QRadioButton>(option)->setChecked(true);

    FreedBlocks duringEncrypt;
    QTest::mouseClick(Find("cmdEncrypt"), Qt::LeftButton);
    duringEncrypt.Stop();
    FreedBlocks duringDecrypt;
    QTest::mouseClick(Find("cmdDecrypt"), Qt::LeftButton);
    duringDecrypt.Stop();
    QCOMPARE(Find<QPlainTextEdit>("txtDecrypted")->toPlainText(), message);

    const std::string keyHex = Find<QLineEdit>("txtKey")->text().toStdString();
    const std::vector<std::uint8_t> key = vantrel::testing::FromHex(keyHex);
    QCOMPARE(key.size(), std::size_t(16));
    // The message as the window reads it out of its box, UTF-16 with a
    // paragraph separator between lines; and the decrypted text as the
    // window converts it for its box: its last line break, then nothing.
    // Qt's document takes that text into its own store, which it grows and
    // frees too, but always with its paragraph separators after the text.
    QVERIFY2(!duringEncrypt.Hold(AcrossALineBreak()), "Encrypt: the message, UTF-16");
    std::string lastLine;
    for (const char c : std::string(kMessageMarker) + "\n") lastLine += {c, '\0'};
    QVERIFY2(!duringDecrypt.Hold(lastLine + std::string(2, '\0')), "Decrypt: the decrypted text, UTF-16");
    for (const auto& [press, freed] : {std::pair{"Encrypt", &duringEncrypt}, std::pair{"Decrypt", &duringDecrypt}}) {
        const auto where = [&](const char* what) { return QStringLiteral("%1: %2").arg(press, what).toUtf8(); };
        QVERIFY2(!freed->Hold(kPasswordMarker), where("the password, UTF-8").constData());
        QVERIFY2(!freed->HoldUtf16(kPasswordMarker), where("the password, UTF-16").constData());
        QVERIFY2(!freed->Hold(kMessageMarker), where("the message, UTF-8").constData());
        QVERIFY2(!freed->Hold(key), where("the key").constData());
        QVERIFY2(!freed->Hold(keyHex), where("the key in hexadecimal, UTF-8").constData());
        QVERIFY2(!freed->HoldUtf16(keyHex), where("the key in hexadecimal, UTF-16").constData());
    }
}

void WindowResidueTest::pressesRunningOutOfMemoryFreeNoCopyOfTheirSecrets_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("filled");  // the boxes the press writes
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("perLine");  // the marker's copies, a space between them
    // Two lines of 35000 characters: the long-text boxes cut them into
    // pieces, and the engine works in pieces too.
    for (const auto& [lines, perLine] : {std::pair{3, 1}, std::pair{2, 1100}}) {
        QTest::addRow("Encrypt, %d lines of %d", lines, perLine)
            << "cmdEncrypt" << "Encrypt" << QStringList{"txtIV", "txtKey", "txtCiphertext"} << lines << perLine;
        QTest::addRow("Decrypt, %d lines of %d", lines, perLine)
            << "cmdDecrypt" << "Decrypt" << QStringList{"txtKeyDecrypt", "txtDecrypted"} << lines << perLine;
    }
}

// Memory runs out at one allocation of a press, each one in turn, the
// window's own and the engine's that pass through operator new (memory
// running out inside Qt ends the program): the press fails with the memory
// message, or copes, and whatever it made of
// its secrets so far is freed wiped. The boxes the press would fill hold its
// whole result, or on a failure are empty or as they were; every other box
// is as it was, and the next press goes through.
void WindowResidueTest::pressesRunningOutOfMemoryFreeNoCopyOfTheirSecrets() {
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QStringList, filled);
    QFETCH(int, lines);
    QFETCH(int, perLine);
    const QString marker = QString::fromLatin1(kMessageMarker.data(), qsizetype(kMessageMarker.size()));
    QString message;
    for (int i = 0; i < lines; ++i) message += QStringList(perLine, marker).join(u' ') + u'\n';
    Find<QPlainTextEdit>("txtPlaintext")->setPlainText(message);
    Find<QLineEdit>("txtPassword")
        ->setText(QString::fromLatin1(kPasswordMarker.data(), qsizetype(kPasswordMarker.size())));
    Click("cmdEncrypt");
    Click("cmdDecrypt");
    // As the box gives the text back: line breaks as CR LF, the box's own soft breaks left out.
    QCOMPARE(QString::fromStdString(std::string(vantrel::box_io::ReadEngineText(*Find<vantrel::LongTextBox>("txtDecrypted")))),
             QString(message).replace(u'\n', QStringLiteral("\r\n")));
    const QMap<QString, QString> done = BoxTexts();
    const qsizetype ciphertextBytes = QByteArray::fromBase64(done["txtCiphertext"].toLatin1()).size();
    const std::string keyHex = done["txtKey"].toStdString();
    const std::vector<std::uint8_t> key = vantrel::testing::FromHex(keyHex);
    std::string lastLine;
    for (const char c : std::string(kMessageMarker) + "\n") lastLine += {c, '\0'};

    // Beyond this many, the test would take too long: it says so.
    constexpr std::size_t kMostAllocations = 20000;
    std::size_t nth = 1;
    for (;; ++nth) {
        const QByteArray where = QStringLiteral("%1, allocation %2").arg(title).arg(nth).toUtf8();
        // Emptied first, so that whatever they show afterwards is this press's.
        for (const QString& name : filled) {
            if (auto* lines = window_->findChild<QPlainTextEdit*>(name))
                lines->clear();
            else
                Find<QLineEdit>(name)->clear();
        }
        const QMap<QString, QString> before = BoxTexts();
        vantrel::testing::BoxWatcher boxes;
        FreedBlocks freed;
        bool failed;
        {
            FailingPress failing(*Find<QAbstractButton>(button), nth);
            Click(button);
            failed = failing.Failed();
        }
        freed.Stop();
        QVERIFY2(!freed.Hold(kPasswordMarker), where + ": the password, UTF-8");
        QVERIFY2(!freed.HoldUtf16(kPasswordMarker), where + ": the password, UTF-16");
        QVERIFY2(!freed.Hold(kMessageMarker), where + ": the message, UTF-8");
        // As the press reads the message, and writes the decrypted text (see
        // pressesFreeNoCopyOfTheirSecrets).
        if (button == "cmdEncrypt")
            QVERIFY2(!freed.Hold(AcrossALineBreak()), where + ": the message, UTF-16");
        else
            QVERIFY2(!freed.Hold(lastLine + std::string(2, '\0')), where + ": the decrypted text, UTF-16");
        QVERIFY2(!freed.Hold(key), where + ": the key");
        QVERIFY2(!freed.Hold(keyHex), where + ": the key in hexadecimal, UTF-8");
        QVERIFY2(!freed.HoldUtf16(keyHex), where + ": the key in hexadecimal, UTF-16");

        // A refusal says that memory ran out, under the press's title.
        QVERIFY2(boxes.seen.size() <= 1, where);
        const bool refused = !boxes.seen.empty();
        if (refused) {
            QVERIFY2(boxes.seen[0].title == title, where + ": " + boxes.seen[0].title.toUtf8());
            QVERIFY2(boxes.seen[0].text == QStringLiteral("There is not enough memory for a message this long."),
                     where + ": " + boxes.seen[0].text.toUtf8());
        }
        // The boxes the press fills hold its whole result, or, refused, are
        // empty; no other box changes.
        const QMap<QString, QString> after = BoxTexts();
        const auto whole = [&](const QString& name) {
            const QString& text = after[name];
            if (name == "txtIV") return text.size() == 32;
            if (name == "txtCiphertext") {
                const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
                return bytes.size() == ciphertextBytes && bytes.left(16).toHex() == after["txtIV"].toLatin1();
            }
            return text == done[name];
        };
        for (auto box = after.cbegin(); box != after.cend(); ++box) {
            const QString& name = box.key();
            if (!filled.contains(name))
                QVERIFY2(box.value() == before[name], where + ": " + name.toUtf8() + " changed");
            else
                QVERIFY2(whole(name) || (refused && box.value().isEmpty()),
                         where + ": " + name.toUtf8() + (refused ? " neither emptied nor whole" : " not whole"));
        }
        if (!failed) break;  // the press made fewer allocations, all of them whole
        QVERIFY2(nth < kMostAllocations, "the press makes too many allocations to try each one");
    }
    // Printed past Qt Test's count of messages: the paints that fail warn.
    std::printf("%s: memory ran out at each of the press's %zu allocations in turn\n", QTest::currentDataTag(), nth - 1);
    std::fflush(stdout);

    // The window goes on: a small press each way.
    Find<QPlainTextEdit>("txtPlaintext")->setPlainText(QStringLiteral("short"));
    Click("cmdEncrypt");
    Click("cmdDecrypt");
    QCOMPARE(Find<QPlainTextEdit>("txtDecrypted")->toPlainText(), QStringLiteral("short"));
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    WindowResidueTest suite;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&suite, argc, argv);
}
#include "window_residue_test.moc"

// The window's presses, looked at through every block freed while they run:
// tests/support/freed_blocks.cpp replaces malloc for this executable, so Qt's
// storage counts as much as the program's own. A press reads the message and
// the password into copies of its own and converts the results for the
// boxes; none of those copies may be freed unwiped.
//
// One function of Qt's is left out: some releases' QLineEdit::paintEvent
// measures a whole copy of the box's text, the password's too, and frees it
// itself. No public means reaches that copy; the program's own free wipes it
// (ui/freed_memory_wipe.cpp, tested by freed_memory_wipe_test.cpp), and this
// executable's free, which replaces it, cannot. Only the blocks that
// function frees by its own call are left out, nothing it frees through
// another.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <dlfcn.h>
#include <link.h>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "box_watcher.h"
#include "window_suite.h"
#include "support/freed_blocks.h"
#include "support/hex.h"
#include "ui/frm_vantrel.h"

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

// How the password comes into its box.
enum class Entry { Typed, Pasted, Edited };

}  // namespace

Q_DECLARE_METATYPE(Entry)

class WindowResidueTest : public vantrel::testing::WindowSuite {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theJournalSeesAnUnwipedCopyOfEitherKind();
    void enteringAPasswordFreesNoCopyOfIt_data();
    void enteringAPasswordFreesNoCopyOfIt();
    void pressesFreeNoCopyOfTheirSecrets_data();
    void pressesFreeNoCopyOfTheirSecrets();

};

void WindowResidueTest::initTestCase() {
    const void* paintEvent = nullptr;
    std::size_t size = 0;
    QVERIFY(FindFunction("_ZN9QLineEdit10paintEventEP11QPaintEvent", paintEvent, size));
    vantrel::testing::LeaveOutBlocksFreedBy(paintEvent, size);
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

void WindowResidueTest::enteringAPasswordFreesNoCopyOfIt_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<Entry>("entry");
    // Typing is drawn anew for every key, so that 40000 keys take minutes:
    // that length is pasted, after a few typed, and every length is cleared.
    for (const int length : {209, 5000, 40000}) {
        if (length < 40000) QTest::addRow("%d characters, typed", length) << length << Entry::Typed;
        QTest::addRow("%d characters, pasted after a few typed", length) << length << Entry::Pasted;
    }
    // Typed at its start, Qt moves the text within its storage, and keys that
    // delete leave the characters they took in it.
    for (const int length : {209, 5000})
        QTest::addRow("%d characters, typed, then typed at its start and cut at its end", length)
            << length << Entry::Edited;
}

// The password box's text and its record of edits grow as the password is
// typed or pasted; storage that is grown out of and freed would hold the
// password so far, whole or one character to a record. Cleared afterwards,
// the box frees nothing of it either.
void WindowResidueTest::enteringAPasswordFreesNoCopyOfIt() {
    QFETCH(int, length);
    QFETCH(Entry, entry);
    QString password = QStringLiteral("pw-TYPED-");
    for (int i = 0; password.size() < length - 7; ++i) password += QChar(u'a' + i * 7 % 26);
    password += QStringLiteral("-END-pw");
    const std::string start = password.left(19).toStdString(), end = password.right(19).toStdString();
    constexpr int kTypedAtStart = 300, kCutAtEnd = 30;
    const QString edited = QString(kTypedAtStart, u'x') + password.chopped(kCutAtEnd);
    auto* box = Find<QLineEdit>("txtPassword");
    QTest::mouseClick(box, Qt::LeftButton);
    if (entry == Entry::Pasted) QGuiApplication::clipboard()->setText(password.mid(5));
    FreedBlocks freed({start, end});
    if (entry == Entry::Pasted) {
        QTest::keyClicks(box, password.left(5));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(box, password);
    }
    QCOMPARE(box->text(), password);
    if (entry == Entry::Edited) {
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClicks(box, QString(kTypedAtStart, u'x'));
        QTest::keyClick(box, Qt::Key_End);
        for (int i = 0; i < kCutAtEnd; ++i) QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), edited);
    }
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    freed.Stop();
    QCOMPARE(box->text(), QString());
    QVERIFY2(!freed.HoldUtf16(start), "its start");
    QVERIFY2(!freed.HoldUtf16(end), "its end");
    QVERIFY2(!freed.HoldSpacedOut(start), "its start, spaced out");
    QVERIFY2(!freed.HoldSpacedOut(end), "its end, spaced out");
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

QTEST_MAIN(WindowResidueTest)
#include "window_residue_test.moc"

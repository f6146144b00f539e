// What the window keeps of its secrets: the password taken exactly as typed,
// and nothing of a text once the user has taken it out of its box.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <memory>
#include <utility>

#include "box_watcher.h"
#include "window_suite.h"
#include "ui/frm_vantrel.h"

namespace {

// Whether the process's writable memory holds the word's characters as
// UTF-16 units evenly spaced 4 to 24 bytes apart, forwards or backwards: the
// shape of an undo record, whose entries each hold one character (and
// closer than separate heap blocks, which are 32 bytes apart at least).
bool MemoryHoldsSpacedOut(const QString& word) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    QFile memory(QStringLiteral("/proc/self/mem"));
    if (!maps.open(QIODevice::ReadOnly) || !memory.open(QIODevice::ReadOnly)) qFatal("cannot read own memory");
    const QByteArray forwards = word.toLatin1();
    QByteArray backwards = forwards;
    std::reverse(backwards.begin(), backwards.end());
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || !fields[1].startsWith("rw")) continue;
        const QList<QByteArray> range = fields[0].split('-');
        const qulonglong start = range[0].toULongLong(nullptr, 16), end = range[1].toULongLong(nullptr, 16);
        // Larger regions are reserved, not used: a sanitizer's shadow memory.
        if (end - start > (qulonglong(1) << 28) || !memory.seek(qint64(start))) continue;
        const QByteArray bytes = memory.read(qint64(end - start));
        for (const QByteArray& text : {forwards, backwards}) {
            for (qsizetype at = bytes.indexOf(text[0]); at >= 0; at = bytes.indexOf(text[0], at + 1)) {
                for (qsizetype stride = 4; stride <= 24; stride += 2) {
                    qsizetype k = 0;
                    while (k < text.size() && at + k * stride + 1 < bytes.size() && bytes[at + k * stride] == text[k] &&
                           bytes[at + k * stride + 1] == 0)
                        ++k;
                    if (k == text.size()) return true;
                }
            }
        }
    }
    return false;
}

QString OpensslPath() { return QStandardPaths::findExecutable(QStringLiteral("openssl")); }

// The PBKDF2-HMAC-SHA-1 key of the window's messages, by the openssl command line.
QString OpensslPbkdf2Key(const QByteArray& password, const QString& ivHex) {
    QProcess openssl;
    openssl.start(OpensslPath(), {"kdf", "-keylen", "16", "-kdfopt", "digest:SHA1", "-kdfopt",
                                  "hexpass:" + QString::fromLatin1(password.toHex()), "-kdfopt", "hexsalt:" + ivHex,
                                  "-kdfopt", "iter:2048", "PBKDF2"});
    openssl.waitForFinished(-1);  // bounded by the test's own time-out, not by load
    return QString::fromLatin1(openssl.readAllStandardOutput()).remove(u':').trimmed().toLower();
}

}  // namespace

class WindowSecretsTest : public vantrel::testing::WindowSuite {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void takesThePasswordExactlyAsTyped_data();
    void takesThePasswordExactlyAsTyped();
    void refusesAPasswordWithALoneSurrogate_data();
    void refusesAPasswordWithALoneSurrogate();

    void keepsNoRecordOfThePasswordsEdits();
    void forgetsTheMessageOnceItsBoxIsEmptied();
    void marksCopiesOfTheSecretsAsSecret();
    void dropsThePrimarySelectionWithItsText_data();
    void dropsThePrimarySelectionWithItsText();

private:
    void Key(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Find(name), key, modifiers);
    }
};

void WindowSecretsTest::init() { QVERIFY(OpenWindow()); }

void WindowSecretsTest::cleanup() {
    CloseWindow();
}

// The key shown is the key of every character pasted, as Qt's own encoder
// gives their UTF-8: no cut at Qt's default 32767 characters, and line and
// paragraph separators kept, so that no two passwords share a key.
void WindowSecretsTest::takesThePasswordExactlyAsTyped_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("option");
    QTest::newRow("line and paragraph separators") << QStringLiteral("a\u2028b\u2029c") << "optKDFSimple";
    QTest::newRow("40000 characters") << QString(40000, u'x') + QStringLiteral("end") << "optKDF2";
}

void WindowSecretsTest::takesThePasswordExactlyAsTyped() {
    QFETCH(QString, password);
    QFETCH(QString, option);
    Paste("txtPassword", password);
    QCOMPARE(Find<QLineEdit>("txtPassword")->text(), password);
    Select(option);
    Click("cmdEncrypt");

    const QByteArray bytes = password.toUtf8();
    QString expected;
    if (option == "optKDFSimple") {
        expected = QString::fromLatin1((bytes + QByteArray(16, '\0')).left(16).toHex());
    } else {
        if (OpensslPath().isEmpty()) QSKIP("the openssl command line is not installed");
        expected = OpensslPbkdf2Key(bytes, Find<QLineEdit>("txtIV")->text());
    }
    QCOMPARE(Find<QLineEdit>("txtKey")->text(), expected);
}

void WindowSecretsTest::refusesAPasswordWithALoneSurrogate_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Encrypt") << "cmdEncrypt";
    QTest::newRow("Decrypt") << "cmdDecrypt";
}

// A paste from a broken program can bring half of a surrogate pair; taken as
// U+FFFD it would make a key that no typing of the password gives again.
void WindowSecretsTest::refusesAPasswordWithALoneSurrogate() {
    QFETCH(QString, button);
    Click("cmdEncrypt");  // a message for Decrypt to read
    const QString message = Find<QPlainTextEdit>("txtCiphertext")->toPlainText();
    const QString password = QStringView(u"pw\xD83D!").toString();
    Paste("txtPassword", password);

    vantrel::testing::BoxWatcher boxes;
    Click(button);
    QCOMPARE(boxes.seen.size(), std::size_t(1));
    const vantrel::testing::SeenBox& box = boxes.seen[0];
    QCOMPARE(box.title, QString(QTest::currentDataTag()));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY2(box.text.contains("character 3") && box.text.contains("U+D83D"), qPrintable(box.text));
    QCOMPARE(Find<QLineEdit>("txtPassword")->text(), password);
    // No key stands as if this password had made it.
    const bool encrypt = button == "cmdEncrypt";
    QCOMPARE(Find<QLineEdit>(encrypt ? "txtKey" : "txtKeyDecrypt")->text(), QString());
    QCOMPARE(Find<QPlainTextEdit>("txtCiphertext")->toPlainText(), encrypt ? QString() : message);
}

// In password mode Qt's undo only empties the box, yet it records every
// character typed and deleted, and its emptied record keeps them in memory;
// the box's menu offers no undo, nothing deleted stays in memory, and editing
// in the middle still works.
void WindowSecretsTest::keepsNoRecordOfThePasswordsEdits() {
    auto* box = Find<QLineEdit>("txtPassword");
    const auto expectNoUndo = [&] {
        const QString text = box->text();
        const QPoint at = box->rect().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
        QApplication::sendEvent(box, &menuEvent);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        for (const QAction* action : menu->actions())
            if (action->text().contains(QStringLiteral("Undo")) || action->text().contains(QStringLiteral("Redo")))
                QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
        menu->close();
        QCOMPARE(box->text(), text);
    };
    Type("txtPassword", "secret");
    expectNoUndo();
    Key("txtPassword", Qt::Key_Home);
    Key("txtPassword", Qt::Key_Right);
    QTest::keyClicks(box, "XY");
    Key("txtPassword", Qt::Key_Delete);
    QCOMPARE(box->text(), QStringLiteral("sXYcret"));
    QCOMPARE(box->cursorPosition(), 3);
    Paste("txtPassword", "pasted");
    QCOMPARE(box->text(), QStringLiteral("pasted"));
    expectNoUndo();
    Key("txtPassword", Qt::Key_A, Qt::ControlModifier);
    Key("txtPassword", Qt::Key_Backspace);
    QVERIFY(!box->isUndoAvailable());
    QVERIFY(!box->isRedoAvailable());

    const QString password = QStringLiteral("pw-RECORD-4c1d8b6e");
    Type("txtPassword", password);
    Key("txtPassword", Qt::Key_A, Qt::ControlModifier);
    Key("txtPassword", Qt::Key_Backspace);
    Paste("txtPassword", password);
    Key("txtPassword", Qt::Key_A, Qt::ControlModifier);
    Key("txtPassword", Qt::Key_Delete);
    QCOMPARE(box->text(), QString());
    QVERIFY(!MemoryHoldsSpacedOut(password));
}

// Undo works as ever while the box has text; emptied, the box cannot bring
// the message back.
void WindowSecretsTest::forgetsTheMessageOnceItsBoxIsEmptied() {
    auto* box = Find<QPlainTextEdit>("txtPlaintext");
    Type("txtPlaintext", "a secret message");
    Key("txtPlaintext", Qt::Key_Backspace);
    Key("txtPlaintext", Qt::Key_Backspace);
    Key("txtPlaintext", Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), QStringLiteral("a secret message"));

    Key("txtPlaintext", Qt::Key_A, Qt::ControlModifier);
    Key("txtPlaintext", Qt::Key_Delete);
    QTRY_VERIFY(!box->document()->isUndoAvailable());
    Key("txtPlaintext", Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), QString());

    // And the box goes on as before.
    Type("txtPlaintext", "next");
    Key("txtPlaintext", Qt::Key_Backspace);
    Key("txtPlaintext", Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), QStringLiteral("next"));
}

// Clipboard managers keep no history of data marked so. The message, the
// decrypted text and both keys (under Simple the key is the password) are
// marked, in a copy and, on X, in the primary selection; the IV and the
// encrypted message are no secrets.
void WindowSecretsTest::marksCopiesOfTheSecretsAsSecret() {
    Type("txtPlaintext", "the decrypted text");
    Type("txtPassword", "pw");
    Click("cmdEncrypt");
    Click("cmdDecrypt");
    QClipboard* clipboard = QGuiApplication::clipboard();
    const std::pair<const char*, bool> boxes[] = {{"txtDecrypted", true}, {"txtPlaintext", true},
                                                  {"txtKey", true},       {"txtKeyDecrypt", true},
                                                  {"txtIV", false},       {"txtCiphertext", false}};
    for (const auto& [name, secret] : boxes) {
        auto* line = qobject_cast<QLineEdit*>(Find(name));
        const QString text = line != nullptr ? line->text() : Find<QPlainTextEdit>(name)->toPlainText();
        FocusBox(name);
        Key(name, Qt::Key_A, Qt::ControlModifier);
        Key(name, Qt::Key_C, Qt::ControlModifier);
        for (const auto mode : {QClipboard::Clipboard, QClipboard::Selection}) {
            if (mode == QClipboard::Selection && !clipboard->supportsSelection()) continue;
            const QMimeData* copied = clipboard->mimeData(mode);
            const char* where = mode == QClipboard::Clipboard ? "copy" : "selection";
            QVERIFY2(copied != nullptr, qPrintable(QStringLiteral("%1, %2").arg(name, where)));
            QCOMPARE(copied->text(), text);
            QVERIFY2(copied->data("x-kde-passwordManagerHint") == (secret ? QByteArray("secret") : QByteArray()),
                     qPrintable(QStringLiteral("%1, %2").arg(name, where)));
        }
    }
}

enum class SelectionChange { DeletedInPlace, TypedAfter, TypedBefore, NewDecryption, NewKey };
Q_DECLARE_METATYPE(SelectionChange)

void WindowSecretsTest::dropsThePrimarySelectionWithItsText_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<SelectionChange>("change");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("deleted from the message") << "txtPlaintext" << SelectionChange::DeletedInPlace << true;
    QTest::newRow("typed after it") << "txtPlaintext" << SelectionChange::TypedAfter << false;
    QTest::newRow("typed before it") << "txtPlaintext" << SelectionChange::TypedBefore << false;
    QTest::newRow("a new decrypted text") << "txtDecrypted" << SelectionChange::NewDecryption << true;
    QTest::newRow("a new key") << "txtKey" << SelectionChange::NewKey << true;
}

// On X only: other platforms have no primary selection.
void WindowSecretsTest::dropsThePrimarySelectionWithItsText() {
    QFETCH(QString, box);
    QFETCH(SelectionChange, change);
    QFETCH(bool, dropped);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) QSKIP("this platform has no primary selection");
    Type("txtPlaintext", "selected");
    Type("txtPassword", "pw");
    Click("cmdEncrypt");
    Click("cmdDecrypt");

    FocusBox(box);
    Key(box, Qt::Key_A, Qt::ControlModifier);
    const QString selected = box == "txtKey" ? Find<QLineEdit>(box)->text() : QStringLiteral("selected");
    QTRY_COMPARE(clipboard->text(QClipboard::Selection), selected);
    switch (change) {
    case SelectionChange::DeletedInPlace: Key(box, Qt::Key_Delete); break;
    case SelectionChange::TypedAfter: Key(box, Qt::Key_End); QTest::keyClicks(Find(box), " more"); break;
    case SelectionChange::TypedBefore: Key(box, Qt::Key_Home); QTest::keyClicks(Find(box), "more "); break;
    case SelectionChange::NewDecryption: Click("cmdDecrypt"); break;
    case SelectionChange::NewKey: Select("optKDF2"); Click("cmdEncrypt"); break;
    }
    QTRY_COMPARE(clipboard->text(QClipboard::Selection), dropped ? QString() : selected);
}

QTEST_MAIN(WindowSecretsTest)
#include "window_secrets_test.moc"

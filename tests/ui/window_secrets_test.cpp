// What the window keeps of its secrets: the password taken exactly as typed,
// and nothing of a text once the user has taken it out of its box.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLocale>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <vector>
#include <utility>

#include "box_watcher.h"
#include "window_suite.h"
#include "ui/frm_vantrel.h"
#include "ui/password_box.h"

namespace {

// Clipboard data that counts how often its text is asked for.
class CountedText final : public QMimeData {
public:
    explicit CountedText(const QString& text) { setText(text); }
    mutable int asked = 0;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        if (mimeType == QLatin1String("text/plain")) ++asked;
        return QMimeData::retrieveData(mimeType, type);
    }
};

// How a text comes into the password box.
enum class PasteBy { CtrlV, ShiftInsert, Menu, MiddleClick, Drop };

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

Q_DECLARE_METATYPE(PasteBy)

class WindowSecretsTest : public vantrel::testing::WindowSuite {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void takesThePasswordExactlyAsTyped_data();
    void takesThePasswordExactlyAsTyped();
    void refusesAPasswordWithALoneSurrogate_data();
    void refusesAPasswordWithALoneSurrogate();

    void editsThePasswordWithoutUndo();
    void refusesAPasteTooLongForAPassword_data();
    void refusesAPasteTooLongForAPassword();
    void asksForNoClipboardTextOnAClickOrTheMenu();
    void takesNoFileDroppedOnIt();
    void forgetsTheMessageOnceItsBoxIsEmptied();
    void marksCopiesOfTheSecretsAsSecret();
    void dropsThePrimarySelectionWithItsText_data();
    void dropsThePrimarySelectionWithItsText();

private:
    // The box's context menu, open; null if none opened.
    static QMenu* OpenMenu(QWidget& box) {
        const QPoint at = box.rect().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, box.mapToGlobal(at));
        QApplication::sendEvent(&box, &menuEvent);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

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

// In password mode Qt's undo only empties the box; the box's menu offers
// none, and editing in the middle works as anywhere.
void WindowSecretsTest::editsThePasswordWithoutUndo() {
    auto* box = Find<QLineEdit>("txtPassword");
    const auto expectNoUndo = [&] {
        const QString text = box->text();
        QMenu* menu = OpenMenu(*box);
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
    QCOMPARE(box->text(), QString());
    QVERIFY(!box->isUndoAvailable());
    QVERIFY(!box->isRedoAvailable());
}

void WindowSecretsTest::refusesAPasteTooLongForAPassword_data() {
    QTest::addColumn<PasteBy>("by");
    QTest::addColumn<bool>("overSelection");  // what the box held is selected first
    QTest::addColumn<int>("length");          // of the text pasted
    QTest::addColumn<bool>("refused");
    constexpr int kMost = vantrel::PasswordBox::kMostCharacters;
    constexpr int kHeld = 7;  // "held-pw"
    QTest::newRow("16 MiB, Ctrl+V") << PasteBy::CtrlV << false << (16 << 20) << true;
    QTest::newRow("one too many, Shift+Insert") << PasteBy::ShiftInsert << false << kMost - kHeld + 1 << true;
    QTest::newRow("the most, Ctrl+V") << PasteBy::CtrlV << false << kMost - kHeld << false;
    QTest::newRow("the most, over the selection") << PasteBy::CtrlV << true << kMost << false;
    QTest::newRow("one too many, the menu's Paste") << PasteBy::Menu << false << kMost - kHeld + 1 << true;
    QTest::newRow("one too many, a middle click") << PasteBy::MiddleClick << false << kMost - kHeld + 1 << true;
    QTest::newRow("one too many, dropped") << PasteBy::Drop << false << kMost - kHeld + 1 << true;
    QTest::newRow("the most, dropped") << PasteBy::Drop << false << kMost - kHeld << false;
}

// A message pasted into the password box by mistake is refused whole, with
// a word of what it looks like, and the box goes on with what it held; up
// to the most a password has, a paste goes in whole.
void WindowSecretsTest::refusesAPasteTooLongForAPassword() {
    QFETCH(PasteBy, by);
    QFETCH(bool, overSelection);
    QFETCH(int, length);
    QFETCH(bool, refused);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (by == PasteBy::MiddleClick && !clipboard->supportsSelection())
        QSKIP("this platform has no primary selection");
    auto* box = Find<QLineEdit>("txtPassword");
    Type("txtPassword", "held-pw");
    if (overSelection) Key("txtPassword", Qt::Key_A, Qt::ControlModifier);
    const QString text = QString(length - 1, u'x') + u'!';
    clipboard->setText(text, by == PasteBy::MiddleClick ? QClipboard::Selection : QClipboard::Clipboard);

    vantrel::testing::BoxWatcher boxes;
    switch (by) {
    case PasteBy::CtrlV: Key("txtPassword", Qt::Key_V, Qt::ControlModifier); break;
    case PasteBy::ShiftInsert: Key("txtPassword", Qt::Key_Insert, Qt::ShiftModifier); break;
    case PasteBy::Menu: {
        QMenu* menu = OpenMenu(*box);
        QVERIFY(menu != nullptr);
        const QList<QAction*> actions = menu->actions();
        const auto paste = std::find_if(actions.begin(), actions.end(),
                                        [](const QAction* action) { return action->text().startsWith("&Paste"); });
        QVERIFY(paste != actions.end() && (*paste)->isEnabled());
        (*paste)->trigger();
        menu->close();
        break;
    }
    case PasteBy::MiddleClick: QTest::mouseClick(box, Qt::MiddleButton, {}, box->rect().center()); break;
    case PasteBy::Drop: {
        QMimeData dropped;
        dropped.setText(text);
        const QPoint at(box->width() - 1, box->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        break;
    }
    }
    QCoreApplication::processEvents();
    const QString held = QStringLiteral("held-pw");
    if (!refused) {
        QCOMPARE(boxes.seen.size(), std::size_t(0));
        QCOMPARE(box->text(), overSelection ? text : held + text);
        return;
    }
    QTRY_COMPARE(boxes.seen.size(), std::size_t(1));
    const vantrel::testing::SeenBox& seen = boxes.seen[0];
    QCOMPARE(seen.title, QStringLiteral("Paste"));
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QVERIFY2(seen.text.contains(QLocale().toString(held.size() + length)) && seen.text.contains("message"),
             qPrintable(seen.text));
    QCOMPARE(box->text(), held);
    // And the box answers, its caret where it was.
    QTest::keyClicks(box, "!");
    QCOMPARE(box->text(), held + u'!');
}

// Another program may have copied or selected megabytes: a click in the box
// or its menu asks only whether there is text to paste, never for the text.
void WindowSecretsTest::asksForNoClipboardTextOnAClickOrTheMenu() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    std::vector<std::pair<QClipboard::Mode, CountedText*>> counted;
    for (const auto mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        if (mode == QClipboard::Selection && !clipboard->supportsSelection()) continue;
        auto* data = new CountedText(QStringLiteral("pasted"));
        clipboard->setMimeData(data, mode);  // which the clipboard owns
        counted.emplace_back(mode, data);
    }
    auto* box = Find<QLineEdit>("txtPassword");
    Type("txtPassword", "pw");
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QMenu* menu = OpenMenu(*box);
    QVERIFY(menu != nullptr);
    for (const QAction* action : menu->actions())
        if (action->text().startsWith("&Paste")) QVERIFY(action->isEnabled());
    menu->close();
    for (const auto& [mode, data] : counted) QCOMPARE(data->asked, 0);

    Key("txtPassword", Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("pwpasted"));
    QVERIFY(counted[0].second->asked > 0);
}

// A file manager drags a file as its URL, and that URL as text: the box
// turns the drag away, and a drop puts no file's name into the password.
void WindowSecretsTest::takesNoFileDroppedOnIt() {
    auto* box = Find<QLineEdit>("txtPassword");
    Type("txtPassword", "held-pw");
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/home/user/notes.txt"));
    QMimeData dropped;
    dropped.setUrls({file});
    dropped.setText(file.toString());
    const QPoint at(box->width() - 1, box->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
    QCOMPARE(box->text(), QStringLiteral("held-pw"));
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

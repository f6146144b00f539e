// What the window tells a learner of each control: a What's-This text and an
// accessible description in every language the window speaks, with the
// engine's own numbers, reached with Shift+F1 and from the context menus.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QWhatsThis>
#include <QWindow>

#include "engine/key_derivation.h"
#include "engine/message_cipher.h"
#include "language.h"
#include "window_suite.h"

namespace {

using vantrel::testing::ProgramLanguage;

const QStringList kControls = {"txtPlaintext", "txtPassword", "txtCiphertext", "cmdEncrypt", "txtDecrypted",
                               "cmdDecrypt",   "Frame1",      "optKDFSimple",  "optKDF1",    "optKDF2",
                               "txtKey",       "txtIV",       "txtKeyDecrypt"};

// The words that stay as they are in every language.
const QStringList kNeverTranslated = {"PBKDF1", "PBKDF2", "AES-128", "IV", "Base64", "SHA-1", "CBC", "UTF-8"};

QString Number(std::size_t value) { return QString::number(value); }

// What the texts must say of the engine's parameters, in every language.
const QMap<QString, QStringList> kNumbers = {
    {"optKDFSimple", {Number(vantrel::kMessageKeyLength)}},
    {"optKDF1",
     {Number(vantrel::basPwdDerive::kPbkdf1Iterations), Number(vantrel::basPwdDerive::kPbkdf1SaltLength),
      Number(vantrel::kMessageKeyLength)}},
    {"optKDF2", {Number(vantrel::kPbkdf2Iterations), Number(vantrel::kPbkdf2SaltLength)}},
    {"txtIV", {Number(vantrel::kIvLength)}},
    {"txtCiphertext", {Number(vantrel::kCipherBlockLength)}},
};

QStringList NumbersIn(const QString& text) {
    QStringList numbers;
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (const QRegularExpressionMatch& match : number.globalMatch(text)) numbers << match.captured();
    return numbers;
}

struct Texts {
    QString whatsThis, description;
};

// Every button, box and frame of the window, by name.
QMap<QString, Texts> ExplainedControls(const QWidget& window) {
    QMap<QString, Texts> texts;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLineEdit*>(control) &&
            !qobject_cast<QPlainTextEdit*>(control) && !qobject_cast<QGroupBox*>(control))
            continue;
        texts[control->objectName()] = {control->whatsThis(), control->accessibleDescription()};
    }
    return texts;
}

// The popup that stands open now, a menu or a What's-This text; waits a
// little for it, as a window manager may.
QWidget* OpenPopup() {
    (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; });
    return QApplication::activePopupWidget();
}

// Closes the What's-This text that stands open.
bool HideText() {
    QWhatsThis::hideText();
    return QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; });
}

// The picture of a What's-This text as Qt shows it for the control.
QImage PictureOfText(const QString& text, QWidget* control) {
    QWhatsThis::showText(control->mapToGlobal(QPoint()), text, control);
    QWidget* popup = OpenPopup();
    if (popup == nullptr) return {};
    const QImage picture = popup->grab().toImage();
    return HideText() ? picture : QImage();
}

// Moves the pointer to the point of the widget, and clicks there if asked,
// through the window system as a mouse does: Qt then knows where the pointer
// is, and Qt 6.8's menu closes on a click within a few pixels of where the
// pointer stood when it opened, as when the button that opened it is pressed
// again.
void Point(QWidget* widget, QPoint at, bool click = false) {
    QWindow* window = widget->window()->windowHandle();
    const QPoint inWindow = window->mapFromGlobal(widget->mapToGlobal(at));
    QTest::mouseMove(window, inWindow);
    if (click) QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
}

// The open popup is the control's What's-This text, and goes.
bool ShowsWhatsThisOf(QWidget* control) {
    QWidget* popup = OpenPopup();
    if (popup == nullptr || qobject_cast<QMenu*>(popup) != nullptr) return false;
    const QImage shown = popup->grab().toImage();
    return HideText() && !shown.isNull() && shown == PictureOfText(control->whatsThis(), control);
}

}  // namespace

class ExplanationsTest : public vantrel::testing::WindowSuite {
    Q_OBJECT

private slots:
    void cleanup() {
        if (window_) CloseWindow();
    }

    void explainsEveryControlInEachLanguage_data();
    void explainsEveryControlInEachLanguage();
    void showsTheFocusedControlsTextOnShiftF1_data();
    void showsTheFocusedControlsTextOnShiftF1();
    void offersTheTextInEachContextMenu_data();
    void offersTheTextInEachContextMenu();
};

void ExplanationsTest::explainsEveryControlInEachLanguage_data() {
    QTest::addColumn<QString>("language");
    for (const QString& language : vantrel::testing::kLanguages) QTest::newRow(qPrintable(language)) << language;
}

// Each control's texts are there, translated (none left in English), with
// the same names and numbers as in English; the description is short, the
// first words of the What's-This text.
void ExplanationsTest::explainsEveryControlInEachLanguage() {
    QFETCH(QString, language);
    QVERIFY(OpenWindow());
    const QMap<QString, Texts> english = ExplainedControls(*window_);
    CloseWindow();
    const ProgramLanguage inLanguage(language);
    QVERIFY(OpenWindow());
    const QMap<QString, Texts> shown = ExplainedControls(*window_);
    QCOMPARE(QStringList(shown.keys()), QStringList(english.keys()));
    for (const QString& name : kControls) QVERIFY2(shown.contains(name), qPrintable(name));
    for (auto control = shown.begin(); control != shown.end(); ++control) {
        const QString& name = control.key();
        const Texts& texts = *control;
        const Texts& before = english[name];
        QVERIFY2(!texts.description.isEmpty(), qPrintable(name));
        QVERIFY2(texts.whatsThis.startsWith(texts.description + u' '), qPrintable(name + ": " + texts.whatsThis));
        if (language != QLatin1String("en")) {
            QVERIFY2(texts.whatsThis != before.whatsThis, qPrintable(name));
            QVERIFY2(texts.description != before.description, qPrintable(name));
        }
        for (const QString& word : kNeverTranslated)
            QVERIFY2(texts.whatsThis.count(word) == before.whatsThis.count(word),
                     qPrintable(name + ", " + word + ": " + texts.whatsThis));
        QCOMPARE(NumbersIn(texts.whatsThis).size(), NumbersIn(before.whatsThis).size());
        for (const QString& number : kNumbers.value(name))
            QVERIFY2(NumbersIn(texts.whatsThis).contains(number), qPrintable(name + ", " + number + ": " + texts.whatsThis));
    }
}

void ExplanationsTest::showsTheFocusedControlsTextOnShiftF1_data() {
    QTest::addColumn<QString>("control");
    for (const char* name : {"txtPlaintext", "txtPassword", "txtCiphertext", "cmdEncrypt", "txtDecrypted",
                             "cmdDecrypt", "optKDFSimple", "txtKey", "txtIV", "txtKeyDecrypt"})
        QTest::newRow(name) << name;
}

// Qt's own key for it, on whichever control has the focus, boxes that take
// every key they can included.
void ExplanationsTest::showsTheFocusedControlsTextOnShiftF1() {
    QFETCH(QString, control);
    QVERIFY(OpenWindow());
    QWidget* focused = Find(control);
    focused->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), focused);
    QTest::keyClick(focused, Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(ShowsWhatsThisOf(focused));
}

void ExplanationsTest::offersTheTextInEachContextMenu_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("byKeyboard");
    for (const QString& name : kControls) QTest::newRow(qPrintable(name)) << name << false;
    // The menu key goes to the box itself, not to its viewport.
    for (const char* name : {"txtPlaintext", "txtDecrypted", "txtKey", "cmdEncrypt"})
        QTest::newRow(qPrintable(QStringLiteral("%1 by the menu key").arg(name))) << name << true;
}

// A box's menu keeps its own entries and ends in "What's This?"; a button,
// an option and the frame have that entry alone. Clicked, it shows the text.
void ExplanationsTest::offersTheTextInEachContextMenu() {
    QFETCH(QString, control);
    QFETCH(bool, byKeyboard);
    const ProgramLanguage inGerman("de");
    QVERIFY(OpenWindow());
    QWidget* clicked = Find(control);
    QWidget* target = clicked;
    if (auto* area = qobject_cast<QPlainTextEdit*>(clicked); area != nullptr && !byKeyboard) target = area->viewport();
    const QPoint at = target->rect().center();
    Point(target, at);
    QContextMenuEvent request(byKeyboard ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse, at,
                              target->mapToGlobal(at));
    QApplication::sendEvent(target, &request);
    auto* menu = qobject_cast<QMenu*>(OpenPopup());
    QVERIFY(menu != nullptr);
    const QList<QAction*> entries = menu->actions();
    const bool box = qobject_cast<QLineEdit*>(clicked) != nullptr || qobject_cast<QPlainTextEdit*>(clicked) != nullptr;
    QCOMPARE(entries.size() > 1, box);
    QCOMPARE(entries.last()->text(), QStringLiteral("&Was ist das?"));
    Point(menu, menu->actionGeometry(entries.last()).center(), true);
    QVERIFY(ShowsWhatsThisOf(clicked));
}

QTEST_MAIN(ExplanationsTest)
#include "explanations_test.moc"

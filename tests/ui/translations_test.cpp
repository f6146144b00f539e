// The window in each language it speaks: every text it shows translated,
// the engine's failures included, the names of the derivations and the
// cipher as in English, and Qt's own texts following the user's locale.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTranslator>
#include <memory>

#include "box_watcher.h"
#include "engine/message_cipher.h"
#include "language.h"
#include "layout_checks.h"
#include "ui/failure_text.h"
#include "ui/translations.h"
#include "window_suite.h"

namespace {

using vantrel::testing::BoxWatcher;
using vantrel::testing::ProgramLanguage;

// The words that stay as they are in every language.
const QStringList kNeverTranslated = {"PBKDF1", "PBKDF2", "AES-128", "IV", "Base64", "U+", "UTF-16", "0x"};

// Every text of the window a user reads or hears, by control and kind.
QMap<QString, QString> ShownTexts(const QWidget& window) {
    QMap<QString, QString> texts{{"title", window.windowTitle()}};
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (const auto* label = qobject_cast<const QLabel*>(control)) texts[name] = label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) texts[name] = button->text();
        if (const auto* frame = qobject_cast<const QGroupBox*>(control)) texts[name] = frame->title();
        if (!control->accessibleName().isEmpty()) texts[name + " name"] = control->accessibleName();
        if (!control->accessibleDescription().isEmpty())
            texts[name + " description"] = control->accessibleDescription();
    }
    return texts;
}

// Whether the control shows its caption whole: a label's wrapped within its
// box, a button's beside its bevel or round indicator, a frame's title.
bool ShowsCaptionWhole(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const QRect room = label->contentsRect();
        return room.contains(label->fontMetrics().boundingRect(
            room, int(label->alignment()) | Qt::TextWordWrap, label->text()));
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        QStyleOptionButton style;
        style.initFrom(button);
        style.text = button->text();
        const QRect room = button->style()->subElementRect(qobject_cast<const QRadioButton*>(button) != nullptr
                                                               ? QStyle::SE_RadioButtonContents
                                                               : QStyle::SE_PushButtonContents,
                                                           &style, button);
        return button->rect().contains(room) &&
               button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&')) <= room.width();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control))
        return frame->minimumSizeHint().width() <= frame->width();
    return true;
}

std::optional<vantrel::Failure> DecryptFailure(const std::string& text) {
    return vantrel::DecryptMessage(text, "pw", vantrel::KeyDerivationMethod::Simple).failure;
}

// Refusals of every shape.
std::vector<vantrel::Failure> SomeFailures() {
    const auto encrypt = [](const char* text) {
        return vantrel::EncryptMessage(text, "pw", vantrel::KeyDerivationMethod::Simple).messageBase64;
    };
    const std::string message = encrypt("twenty bytes of text"), padded = encrypt("");
    std::vector<vantrel::Failure> failures;
    for (const std::string& text :
         {std::string(), std::string("Hello, world"), std::string("AA=="), message.substr(0, 60),
          padded + padded, message.substr(0, 10) + "\xC3\xA9" + message.substr(10),
          message.substr(0, 30) + "\xE2\x80\x8B" + message.substr(30), message + "=",
          std::string(32, 'a'), "%1%2" + message}) {
        std::optional<vantrel::Failure> failure = DecryptFailure(text);
        if (!failure) qFatal("%s was decrypted", text.c_str());
        failures.push_back(std::move(*failure));
    }
    // The password box's own refusal of a paste.
    vantrel::Failure tooLong{"Paste", vantrel::FailureKind::PasswordTooLong, vantrel::ErrorSeverity::Warning};
    tooLong.refusal.column = 70000;
    failures.push_back(tooLong);
    return failures;
}

}  // namespace

class TranslationsTest : public vantrel::testing::WindowSuite {
    Q_OBJECT

private slots:
    void cleanup() {
        if (window_) CloseWindow();
    }

    void translatesEveryFailureText_data();
    void translatesEveryFailureText();
    void showsTheWindowInTheLanguage_data();
    void showsTheWindowInTheLanguage();
    void showsTheEnginesFailureInTheLanguage();
    void followsTheLocaleForQtsOwnTexts();
    void fitsTheWindowAsEnglishDoes_data();
    void fitsTheWindowAsEnglishDoes();
    void givesEachButtonItsOwnAccessKey_data();
    void givesEachButtonItsOwnAccessKey();
};

void TranslationsTest::translatesEveryFailureText_data() {
    QTest::addColumn<QString>("language");
    for (const QString& language : vantrel::testing::kLanguages.sliced(1)) QTest::newRow(qPrintable(language)) << language;
}

// Each refusal in another language than English, its numbers and the words
// that stay the same in every language as they are.
void TranslationsTest::translatesEveryFailureText() {
    QFETCH(QString, language);
    std::vector<QString> english;
    for (const vantrel::Failure& failure : SomeFailures()) english.push_back(vantrel::failure_text::TranslateText(failure));
    const ProgramLanguage inLanguage(language);
    const std::vector<vantrel::Failure> failures = SomeFailures();
    for (std::size_t i = 0; i < failures.size(); ++i) {
        const QString translated = vantrel::failure_text::TranslateText(failures[i]);
        QVERIFY2(translated != english[i], qPrintable(translated));
        for (const QString& word : kNeverTranslated)
            QVERIFY2(translated.count(word) == english[i].count(word), qPrintable(word + ": " + translated));
    }
}

void TranslationsTest::showsTheWindowInTheLanguage_data() { translatesEveryFailureText_data(); }

// Each text differs from the English window's, but for those that are the
// same in every language: the derivations' names, and "IV:", spaced as the
// language spaces a colon.
void TranslationsTest::showsTheWindowInTheLanguage() {
    QFETCH(QString, language);
    QVERIFY(OpenWindow());
    const QMap<QString, QString> english = ShownTexts(*window_);
    CloseWindow();
    const ProgramLanguage inLanguage(language);
    QVERIFY(OpenWindow());
    const QMap<QString, QString> shown = ShownTexts(*window_);
    QCOMPARE(shown.keys(), english.keys());
    const QSet<QString> sameEverywhere = {"optKDF1", "optKDF2", "optKDF1 name", "optKDF2 name", "Label7",
                                          "txtIV name"};
    for (auto text = shown.begin(); text != shown.end(); ++text) {
        const QString& before = english[text.key()];
        if (sameEverywhere.contains(text.key()))
            QVERIFY2(QString(*text).remove(u' ').remove(u'\u00a0') == before, qPrintable(text.key() + ": " + *text));
        else
            QVERIFY2(*text != before, qPrintable(text.key() + ": " + *text));
        for (const QString& word : kNeverTranslated)
            QVERIFY2(text->count(word) == before.count(word), qPrintable(text.key() + ": " + *text));
    }
    QVERIFY(shown["Label5"].contains(VANTREL_VERSION));
}

// A refusal in the window, in German: its sentences translated, the
// character it names as typed, and its place.
void TranslationsTest::showsTheEnginesFailureInTheLanguage() {
    const ProgramLanguage inLanguage("de");
    QVERIFY(OpenWindow());
    Type("txtCiphertext", "\"QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNkZWZnaGlqa2xt\"");
    BoxWatcher boxes;
    Click("cmdDecrypt");
    QTRY_COMPARE(boxes.seen.size(), std::size_t{1});
    QCOMPARE(boxes.seen[0].title, "Entschlüsseln");
    QCOMPARE(boxes.seen[0].text,
             "Dieser Text enthält ein Zeichen, das in einer verschlüsselten Nachricht nie vorkommt: Sie besteht nur "
             "aus Buchstaben, Ziffern, „+“ und „/“ und am Ende „=“. Löschen Sie dieses Zeichen oder kopieren Sie die "
             "Nachricht erneut. Das ist kein Base64: Das Zeichen „\"“ (U+0022) in Zeile 1, Spalte 1 gehört nicht "
             "zum Base64-Alphabet.");
}

// Qt's own texts, the boxes' context menu among them, in the locale's
// language where Qt's translations are installed; the program's own always.
void TranslationsTest::followsTheLocaleForQtsOwnTexts() {
    QVERIFY(OpenWindow());
    const auto menuTexts = [this] {
        const std::unique_ptr<QMenu> menu(Find<QLineEdit>("txtKey")->createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator()) texts << action->text();
        return texts;
    };
    const QStringList english = menuTexts();
    QVERIFY(vantrel::translations::InstallTranslations(*qApp, QLocale("de_DE")));
    const bool qtHasGerman =
        QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm"));
    const QStringList german = menuTexts();
    const QString password = QCoreApplication::translate("vantrel::frmVantrel", "Password:");
    // Installed for good: taken away again for the tests after this one.
    qDeleteAll(qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
    QCOMPARE(password, "Passwort:");
    if (!qtHasGerman) QSKIP("Qt's own translations are not installed (scripts/install-deps brings them)");
    QCOMPARE(german.size(), english.size());
    for (qsizetype i = 0; i < german.size(); ++i) QVERIFY2(german[i] != english[i], qPrintable(german[i]));
}

void TranslationsTest::fitsTheWindowAsEnglishDoes_data() { translatesEveryFailureText_data(); }

// At the font the window was drawn for, a language's captions fit much as
// English's do: a long word must not make the whole window larger.
void TranslationsTest::fitsTheWindowAsEnglishDoes() {
    QFETCH(QString, language);
    const QFont font = QApplication::font();
    QApplication::setFont(vantrel::testing::DrawnLayoutFont());
    QVERIFY(OpenWindow());
    const QSize english = window_->size();
    CloseWindow();
    const ProgramLanguage inLanguage(language);
    QVERIFY(OpenWindow());
    const QSize shown = window_->size();
    QApplication::setFont(font);
    qInfo("%s: %dx%d, English %dx%d", qPrintable(language), shown.width(), shown.height(), english.width(),
          english.height());
    QVERIFY2(shown.width() <= english.width() * 1.15 && shown.height() <= english.height() * 1.15,
             qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
    for (const QWidget* control : window_->findChildren<QWidget*>())
        QVERIFY2(ShowsCaptionWhole(*control), qPrintable(control->objectName()));
    QCOMPARE(vantrel::testing::FindLayoutFaults(*vantrel::testing::ClientAreaOf(*window_)), QString());
}

void TranslationsTest::givesEachButtonItsOwnAccessKey_data() {
    QTest::addColumn<QString>("language");
    for (const QString& language : vantrel::testing::kLanguages) QTest::newRow(qPrintable(language)) << language;
}

// Translators choose their own letters: in each language each push button
// has one, no two controls share one, and Alt with it presses the button.
void TranslationsTest::givesEachButtonItsOwnAccessKey() {
    QFETCH(QString, language);
    const ProgramLanguage inLanguage(language);
    QVERIFY(OpenWindow());
    QMap<QKeySequence, QString> keys;
    for (const QWidget* control : window_->findChildren<QWidget*>()) {
        QString caption;
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) caption = button->text();
        if (const auto* frame = qobject_cast<const QGroupBox*>(control)) caption = frame->title();
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (qobject_cast<const QPushButton*>(control) != nullptr)
            QVERIFY2(!key.isEmpty(), qPrintable(control->objectName() + ": " + caption));
        if (key.isEmpty()) continue;
        QVERIFY2(!keys.contains(key), qPrintable(keys[key] + " and " + control->objectName() + ": " +
                                                 key.toString(QKeySequence::NativeText)));
        keys[key] = control->objectName();
    }
    // A message that Decrypt takes without a word.
    Paste("txtCiphertext", QString::fromStdString(
                               vantrel::EncryptMessage("", "", vantrel::KeyDerivationMethod::Simple).messageBase64));
    for (auto key = keys.begin(); key != keys.end(); ++key) {
        auto* button = Find<QPushButton>(key.value());
        QSignalSpy presses(button, &QAbstractButton::clicked);
        QTest::keySequence(window_.get(), key.key());
        QTRY_COMPARE(presses.size(), 1);
    }
}

QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"

// The window, driven as a user drives it: keys and mouse clicks on the real
// widgets, found by their names. Message boxes are answered by a watcher that
// notes what each one showed and what the window showed behind it.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/key_derivation.h"
#include "support/failing_calls.h"
#include "support/failing_random_source.h"
#include "ui/frm_vantrel.h"
#include "box_watcher.h"
#include "window_suite.h"
#include "layout_checks.h"

namespace {

// The seven boxes whose texts the tests compare as one snapshot. The order counts: ChangedBoxes
// reports names in this order, so the expected lists in the tests are written to match it.
const QStringList kBoxes = {"txtPlaintext", "txtPassword",   "txtCiphertext", "txtDecrypted",
                            "txtKey",       "txtIV",         "txtKeyDecrypt"};

// Reads either kind of box. A widget that is no QPlainTextEdit has to be a QLineEdit, since the
// second cast is used without a check for null. For a multi-line box toPlainText gives line breaks
// as '\n' and turns no-break spaces into plain ones, so a test that cares about those must read
// the document itself.
QString TextOf(const QWidget* box) {
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(box)) return lines->toPlainText();
    return qobject_cast<const QLineEdit*>(box)->text();
}

// A snapshot by value: texts taken before a press stay as they were while the window changes.
// Every name in kBoxes must exist in the window, because the widget found goes to TextOf
// unchecked.
QMap<QString, QString> BoxTexts(const QWidget& window) {
    QMap<QString, QString> texts;
    for (const QString& name : kBoxes) texts[name] = TextOf(window.findChild<QWidget*>(name));
    return texts;
}

// Names the boxes whose text differs between two snapshots, in kBoxes order and not in the order
// they were filled. A box rewritten with the same text does not count as changed.
QStringList ChangedBoxes(const QMap<QString, QString>& before, const QMap<QString, QString>& after) {
    QStringList changed;
    for (const QString& name : kBoxes)
        if (before[name] != after[name]) changed << name;
    return changed;
}

using vantrel::testing::BoxWatcher;
using vantrel::testing::SeenBox;

// Empty when no openssl is on the search path. The tests that run it look at this first and skip
// themselves.
QString OpensslPath() { return QStandardPaths::findExecutable(QStringLiteral("openssl")); }

// Feeds the input to openssl and returns what it wrote to standard output. Neither the exit code
// nor standard error is looked at, so a run that failed shows up as missing or wrong output, which
// the callers' comparisons have to catch.
QByteArray RunOpenssl(const QStringList& arguments, const QByteArray& input) {
    QProcess openssl;
    openssl.start(OpensslPath(), arguments);
    openssl.write(input);
    // openssl reads its input to the end. Without this it would go on waiting for more, and the
    // wait below, which has no limit of its own, would not return.
    openssl.closeWriteChannel();
    openssl.waitForFinished(-1);  // bounded by the test's own time-out, not by load
    return openssl.readAllStandardOutput();
}

}  // namespace

// QtTest runs each private slot as a test, except the three set-up slots and those whose names end
// in _data, which fill the table of rows for the test of the same name. A new test needs its slot
// declared here, or it is not run.
class FrmVantrelTest : public vantrel::testing::WindowSuite {
    Q_OBJECT

private slots:
    // Runs once, before the first test; init and cleanup run around every test and again around
    // each row of a data table.
    void initTestCase();
    void init();
    void cleanup();

    void opensEmptyWithSimpleSelectedAndTheFocusInTheMessage();
    void placesEveryControlWhereItWasDrawn_data();
    void placesEveryControlWhereItWasDrawn();
    void showsEveryCaptionWholeWithoutOverlaps();
    void keepsEverythingInPlaceWhenResizedAndCannotBeMaximised();
    void colourOutputBoxesAndNoticeByRole();
    void namesEachBoxForScreenReaders();
    void keepsTheHexBoxColoursThroughLiveFontChanges();

    void encryptsEmptyBoxesUnderSimple();
    void encryptsAgainWithANewIv_data();
    void encryptsAgainWithANewIv();
    void derivesTheKeyOfTheSelectedMethod_data();
    void derivesTheKeyOfTheSelectedMethod();
    void sendsLineBreaksToTheEngineAsCrLf();
    void decryptsWhatItEncrypted_data();
    void decryptsWhatItEncrypted();
    void decryptsAPastedMessageMadeElsewhere();
    void showsAndCopiesTheTextAsOpensslDecryptsIt_data();
    void showsAndCopiesTheTextAsOpensslDecryptsIt();
    void changesOnlyTheBoxesOfTheButtonPressed();

    void warnsOfABadPaddingByteBetweenKeyAndText();
    void showsEveryByteWhenThePaddingByteIsBad();
    void refusesATextThatIsNotAnEncryptedMessage_data();
    void refusesATextThatIsNotAnEncryptedMessage();
    void showsTheEnginesFailuresAsModalBoxes_data();
    void showsTheEnginesFailuresAsModalBoxes();
    void emptiesTheEncryptBoxesWhenTheRandomSourceFails();
    void aFailedPressChangesOnlyTheBoxesItWouldFill_data();
    void aFailedPressChangesOnlyTheBoxesItWouldFill();

    void keepsReadOnlyBoxesUnchangedButCopyable_data();
    void keepsReadOnlyBoxesUnchangedButCopyable();
    void pastesNothingFromAClipboardWithoutText_data();
    void pastesNothingFromAClipboardWithoutText();
    void pressesButtonsByAltKeysFromAnywhere_data();
    void pressesButtonsByAltKeysFromAnywhere();
    void pressesNothingOnEnterOrEscape();
    void pressesAFocusedButtonWithEnterOrReturn_data();
    void pressesAFocusedButtonWithEnterOrReturn();
    void movesTheFocusInTabOrder();
    void movesThroughTheOptionsWithTheArrowKeys_data();
    void movesThroughTheOptionsWithTheArrowKeys();

private:
    // The text a box shows now, read from the widget at each call.
    QString Text(const QString& name) const { return TextOf(Find(name)); }
    // What a BoxWatcher notes of the window while a box is open.
    std::function<QMap<QString, QString>()> Behind() const {
        // The texts are read when the returned function is called, not when Behind is, so a
        // BoxWatcher gets the window as it stands while the message box is open. It holds a
        // pointer to this object and so must not outlive it.
        return [this] { return BoxTexts(*window_); };
    }
};

// The layout checks below are of the window as drawn.
void FrmVantrelTest::initTestCase() { QApplication::setFont(vantrel::testing::DrawnLayoutFont()); }

// The tests count on boxes that start empty and on Simple being selected, so each test and each
// row opens the window anew. When this check fails, QtTest does not run the test's body.
void FrmVantrelTest::init() { QVERIFY(OpenWindow()); }

void FrmVantrelTest::cleanup() {
    CloseWindow();
}

// ---- The window as it opens, its layout and its looks

void FrmVantrelTest::opensEmptyWithSimpleSelectedAndTheFocusInTheMessage() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Tessarine Vantrel using AES-128"));
    // VANTREL_VERSION has to be a string literal: it is joined to its neighbours at compile time
    // to make one text.
    QVERIFY(Find<QLabel>("Label5")->text().startsWith(QStringLiteral("Tessarine Vantrel " VANTREL_VERSION ": ")));
    QCOMPARE(window_->size(), QSize(542, 477));
    for (const QString& name : kBoxes) QVERIFY2(Text(name).isEmpty(), qPrintable(name));
    QVERIFY(Find<QRadioButton>("optKDFSimple")->isChecked());
    QVERIFY(!Find<QRadioButton>("optKDF1")->isChecked());
    QVERIFY(!Find<QRadioButton>("optKDF2")->isChecked());
    // The focus arrives through the event loop once the window has been activated, so it is waited
    // for and not read at once.
    QTRY_COMPARE(QApplication::focusWidget(), Find("txtPlaintext"));
    QCOMPARE(Find<QLineEdit>("txtPassword")->echoMode(), QLineEdit::Password);

    const QIcon icon = window_->windowIcon();
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    // An icon may give a pixmap smaller than the one asked for, so the size is checked on the
    // image itself as well as in the list of sizes above. Both images must also be opaque.
    for (const int size : {16, 32}) {
        const QImage image = icon.pixmap(size).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(!image.hasAlphaChannel());
    }
}

void FrmVantrelTest::placesEveryControlWhereItWasDrawn_data() {
    QTest::addColumn<QRect>("twips");
    // Text boxes and buttons keep their size; a captioned control may grow
    // right and down to show its caption in the test's font.
    QTest::addColumn<bool>("mayGrow");
    // The row's name is the control's object name, and the test looks the control up by it. The
    // four numbers are in twips, relative to the control's parent.
    const auto row = [](const char* name, int left, int top, int width, int height, bool mayGrow) {
        QTest::newRow(name) << QRect(left, top, width, height) << mayGrow;
    };
    row("txtPlaintext", 1020, 120, 6495, 1335, false);
    row("Label1", 60, 120, 795, 795, true);
    row("txtPassword", 1020, 1560, 6495, 285, false);
    row("Label2", 60, 1620, 915, 195, true);
    row("txtCiphertext", 1020, 3780, 6495, 1155, false);
    row("Label3", 60, 3840, 855, 795, true);
    row("cmdEncrypt", 1020, 2220, 1695, 375, false);
    row("txtDecrypted", 1020, 5520, 6495, 1095, false);
    row("cmdDecrypt", 1020, 5040, 1815, 375, false);
    row("Label4", 60, 5580, 855, 795, true);
    row("Label5", 540, 6780, 7095, 195, true);
    row("Frame1", 3120, 1920, 3555, 1215, true);
    // The three options are children of Frame1, so their places count from the frame's corner.
    // This one, at 8, 20 pixels in a frame at 208, 128, stands at 216, 148 in the window's client
    // area.
    row("optKDFSimple", 120, 300, 2835, 195, true);
    row("optKDF1", 120, 600, 3195, 195, true);
    row("optKDF2", 120, 900, 3195, 195, true);
    row("txtKey", 1020, 3300, 3255, 285, false);
    row("Label6", 60, 3360, 855, 195, true);
    row("txtIV", 4740, 3300, 3255, 285, false);
    row("Label7", 4380, 3360, 255, 195, true);
    row("txtKeyDecrypt", 4800, 5100, 3255, 285, false);
    row("Label8", 3720, 5160, 855, 195, true);
}

void FrmVantrelTest::placesEveryControlWhereItWasDrawn() {
    QFETCH(QRect, twips);
    QFETCH(bool, mayGrow);
    // Fifteen twips make one pixel at 96 dots per inch. The row for txtPlaintext, 1020, 120, 6495,
    // 1335, becomes 68, 8, 433, 89. Every number in the table is a multiple of 15, so the division
    // drops nothing; a new row should keep to that.
    const QRect drawn(twips.left() / 15, twips.top() / 15, twips.width() / 15, twips.height() / 15);
    const QRect placed = Find(QTest::currentDataTag())->geometry();
    // The top left corner is held exactly for every control, also for one that may grow, because
    // growth is allowed to the right and downwards only.
    QCOMPARE(placed.topLeft(), drawn.topLeft());
    if (mayGrow) {
        QVERIFY2(placed.width() >= drawn.width() && placed.height() >= drawn.height(), "shrunk");
    } else {
        QCOMPARE(placed.size(), drawn.size());
    }
}

void FrmVantrelTest::showsEveryCaptionWholeWithoutOverlaps() {
    for (QLabel* label : window_->findChildren<QLabel*>()) {
        // The caption is laid out with word wrap in the width the label really has. A single word
        // that is too long makes the resulting rectangle wider than the room, and too many lines
        // make it taller; either one fails the check.
        const QRect room = label->contentsRect();
        const QRect caption = label->fontMetrics().boundingRect(
            QRect(0, 0, room.width(), room.height()), int(label->alignment()) | Qt::TextWordWrap, label->text());
        QVERIFY2(caption.width() <= room.width() && caption.height() <= room.height(), qPrintable(label->text()));
    }
    for (QRadioButton* option : window_->findChildren<QRadioButton*>()) {
        // initFrom copies the widget's state, font and rectangle but not its text, so the text is
        // set by hand before the style is asked how much room it leaves beside the round mark.
        QStyleOptionButton style;
        style.initFrom(option);
        style.text = option->text();
        const QRect room = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
        // QRect::right is the last column inside the rectangle, left + width - 1, so it must stay
        // below the option's width and may not equal it.
        QVERIFY2(room.right() < option->width(), qPrintable(option->text()));
        QVERIFY2(option->fontMetrics().horizontalAdvance(option->text()) <= room.width(), qPrintable(option->text()));
        QVERIFY2(option->fontMetrics().height() <= option->height(), qPrintable(option->text()));
    }
    // A button's size hint counts the style's margins along with the caption, so a button at least
    // that large shows its caption whole.
    for (QPushButton* button : window_->findChildren<QPushButton*>())
        QVERIFY2(button->sizeHint().width() <= button->width() && button->sizeHint().height() <= button->height(),
                 qPrintable(button->text()));
    auto* frame = Find<QGroupBox>("Frame1");
    // The minimum size hint of a group box takes in its title, so this catches a title that is cut
    // off; the next check catches options that stick out of the frame.
    QVERIFY(frame->minimumSizeHint().width() <= frame->width());
    QVERIFY(frame->contentsRect().contains(frame->childrenRect()));

    // The client area and the frame are checked one after the other, because the places of
    // controls can be compared only within one parent. The cast gives both elements of the list
    // the same type.
    for (const QWidget* container : {vantrel::testing::ClientAreaOf(*window_), static_cast<QWidget*>(frame)}) {
        const QString faults = vantrel::testing::FindLayoutFaults(*container);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }
}

void FrmVantrelTest::keepsEverythingInPlaceWhenResizedAndCannotBeMaximised() {
    const Qt::WindowFlags flags = window_->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);

    // Collects the place of every control by name, from the client area and from the frame. Only
    // direct children are taken, which leaves out the inner widgets that Qt makes for itself
    // inside the multi-line boxes.
    const auto places = [this] {
        QMap<QString, QRect> places;
        for (const QWidget* container : {vantrel::testing::ClientAreaOf(*window_), Find("Frame1")})
            for (const QWidget* control : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                places[control->objectName()] = control->geometry();
        return places;
    };
    const QMap<QString, QRect> before = places();
    // Eighteen controls in the client area and three options in the frame, the same 21 as in the
    // table of drawn places. Two controls with the same name would share one entry, so the count
    // also shows that the names are distinct.
    QCOMPARE(before.size(), 21);
    window_->resize(800, 700);
    // The window system may apply a new size later, so the size is waited for; places compared too
    // early would prove nothing.
    QTRY_COMPARE(window_->size(), QSize(800, 700));
    QCOMPARE(places(), before);
}

void FrmVantrelTest::colourOutputBoxesAndNoticeByRole() {
    // The colour the box really resolves to, after its own palette and those it inherits from have
    // been merged.
    const auto base = [this](const QString& name) { return Find(name)->palette().color(QPalette::Base); };
    // Compares with the window's palette as it is at the time of the call, so the same checks
    // serve before and after the change of scheme. A comparison that fails in here leaves only
    // this function; QtTest has recorded the failure by then.
    const auto expectRoles = [&] {
        for (const char* name : {"txtKey", "txtIV", "txtKeyDecrypt"})
            QCOMPARE(base(name), window_->palette().color(QPalette::Window));
        QCOMPARE(base("txtDecrypted"), window_->palette().color(QPalette::Base));
        QCOMPARE(base("txtPlaintext"), window_->palette().color(QPalette::Base));
    };
    expectRoles();
    QCOMPARE(Find("Label5")->foregroundRole(), QPalette::Highlight);
    QCOMPARE(int(Find<QLabel>("Label5")->alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignHCenter));

    // A new colour scheme while the program runs.
    const QPalette original = QApplication::palette();
    // The two colours are far apart, so a box that kept its old colour, or took that of the other
    // role, cannot pass by chance.
    QPalette scheme = original;
    scheme.setColor(QPalette::Window, QColor(0x20, 0x40, 0x60));
    scheme.setColor(QPalette::Base, QColor(0xF0, 0xE0, 0xD0));
    QApplication::setPalette(scheme);
    QTRY_COMPARE(window_->palette().color(QPalette::Window), QColor(0x20, 0x40, 0x60));
    expectRoles();
    // The palette belongs to the whole application and would otherwise carry over into the tests
    // that follow.
    QApplication::setPalette(original);
}

// A desktop's style may give line boxes colours of their own when it
// polishes them, as it does again on a change of theme; a live change of
// font comes with one, and the widgets hear of it in no set order.
void FrmVantrelTest::keepsTheHexBoxColoursThroughLiveFontChanges() {
    // Plays such a style: whenever it polishes a line box it sets the box's Base colour to white
    // outright, over whatever the window had given it. The test then expects the hex boxes to be
    // back in the window's colour.
    class LineBoxColouringStyle final : public QProxyStyle {
    public:
        using QProxyStyle::QProxyStyle;
        using QProxyStyle::polish;
        void polish(QWidget* widget) override {
            // The base style goes first, so that the white below is the last colour set.
            QProxyStyle::polish(widget);
            if (auto* box = qobject_cast<QLineEdit*>(widget)) {
                QPalette white = box->palette();
                white.setColor(QPalette::Base, Qt::white);
                box->setPalette(white);
            }
        }
    };
    const QFont originalFont = QApplication::font();
    // The name is kept and not the pointer, because setStyle deletes the style it replaces.
    const QString originalStyle = QApplication::style()->name();
    // The application takes ownership of the proxy, and the proxy of the Fusion style inside it,
    // so neither is deleted here. Setting the style also polishes the widgets that already exist,
    // the hex boxes among them.
    QApplication::setStyle(new LineBoxColouringStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    const QList<QWidget*> hexBoxes = {Find("txtKey"), Find("txtIV"), Find("txtKeyDecrypt")};
    // Changes the font and then sends every widget a theme change in a chosen order: the hex boxes
    // ahead of the window, or the window ahead of them. The boxes must end in the right colour
    // either way.
    const auto changeFont = [&](int points, bool boxesFirst) {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
        QList<QWidget*> widgets = window_->findChildren<QWidget*>();
        // findChildren does not list the window itself, so it is added, at the front.
        widgets.prepend(window_.get());
        // Moves the three hex boxes to the front, even before the window, and keeps the order
        // within both groups.
        if (boxesFirst) std::stable_partition(widgets.begin(), widgets.end(), [&](QWidget* w) { return hexBoxes.contains(w); });
        for (QWidget* widget : widgets) {
            QEvent themeChange(QEvent::ThemeChange);
            QApplication::sendEvent(widget, &themeChange);
        }
        // Lets whatever the widgets put off to the event loop finish before the colours are read.
        QApplication::processEvents();
    };
    // One round for each order of delivery. The point sizes differ, so the second round is a real
    // change of font too.
    for (const auto& [points, boxesFirst] : {std::pair{12, true}, std::pair{10, false}}) {
        changeFont(points, boxesFirst);
        for (QWidget* box : hexBoxes) {
            QCOMPARE(box->palette().color(QPalette::Base), window_->palette().color(QPalette::Window));
            // A right palette does not prove a right picture, so the box is drawn and the pixel at
            // its centre compared. Nothing has been encrypted in this test, so no digits stand in
            // the way at that point.
            const QImage drawn = box->grab().toImage();
            QCOMPARE(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), window_->palette().color(QPalette::Window));
        }
    }
    // Font and style are set for the whole application, so both are put back for the tests that
    // follow.
    QApplication::setFont(originalFont);
    QApplication::setStyle(originalStyle);
}

// Each box by a name of its own, and by a description that says what it
// holds and never turns into the value it holds.
void FrmVantrelTest::namesEachBoxForScreenReaders() {
    const QMap<QString, QString> names = {
        {"txtPlaintext", "Message Plaintext"}, {"txtPassword", "Password"},
        {"txtCiphertext", "Encrypted Message: (IV+CT)"}, {"txtDecrypted", "Decrypted Message"},
        {"txtKey", "Key used for encryption"}, {"txtIV", "IV"}, {"txtKeyDecrypt", "Key used for decryption"}};
    // Every box is filled first. The check of the descriptions needs a value to look for: an empty
    // text is contained in any description and would fail that check for the wrong reason.
    Type("txtPlaintext", "a message");
    Type("txtPassword", "pw");
    Click("cmdEncrypt");
    Click("cmdDecrypt");
    for (auto name = names.begin(); name != names.end(); ++name) {
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Find(name.key()));
        QVERIFY(box != nullptr);
        QCOMPARE(box->text(QAccessible::Name), name.value());
        const QString value = Text(name.key());
        QVERIFY2(!value.isEmpty(), qPrintable(name.key()));
        QVERIFY2(!box->text(QAccessible::Description).contains(value), qPrintable(name.key()));
    }
    for (const char* name : {"txtKey", "txtIV", "txtKeyDecrypt"})
        QVERIFY2(QAccessible::queryAccessibleInterface(Find(name))->text(QAccessible::Description).contains("hexadecimal"),
                 qPrintable(name));

    // The window as a frame with its title; the read-only boxes read-only,
    // not editable as well, and their text there for a reader.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(window_.get());
    // Asked of the window itself and not of a box: a screen reader should announce it as a window
    // and by its title.
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), window_->windowTitle());
    for (const char* name : {"txtKey", "txtIV", "txtKeyDecrypt", "txtDecrypted"}) {
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Find(name));
        QVERIFY2(box->state().readOnly && !box->state().editable, name);
        QAccessibleTextInterface* text = box->textInterface();
        QVERIFY2(text != nullptr, name);
        // Reads the text the way a screen reader does, through the accessible text interface, and
        // expects all of it to match what the box shows.
        QCOMPARE(text->text(0, text->characterCount()), Text(name));
    }
}

// ---- Encrypt and Decrypt

void FrmVantrelTest::encryptsEmptyBoxesUnderSimple() {
    // Nothing is typed and no option chosen: an empty message under an empty password is valid
    // input, not an error.
    Click("cmdEncrypt");
    // The Simple key is the password's bytes filled up with zeros to 16. An empty password leaves
    // 16 zero bytes, shown as 32 digits.
    QCOMPARE(Text("txtKey"), QString(32, u'0'));
    QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(Text("txtIV")).hasMatch());
    // An empty message is padded to one block of 16 bytes, and the IV before it makes 32. In
    // Base64, 30 of these bytes give 40 characters and the last two give three more and one '=',
    // hence 43 and the sign.
    QVERIFY(QRegularExpression("^[A-Za-z0-9+/]{43}=$").match(Text("txtCiphertext")).hasMatch());
    // The message starts with the IV shown.
    QCOMPARE(QByteArray::fromBase64(Text("txtCiphertext").toLatin1()).left(16).toHex(), Text("txtIV").toLatin1());
    // The tool tip shows the digits too.
    for (const char* name : {"txtKey", "txtIV"}) QCOMPARE(Find(name)->toolTip(), Text(name));
}

void FrmVantrelTest::encryptsAgainWithANewIv_data() {
    QTest::addColumn<QString>("option");
    // The Simple key depends on the password alone, so it stays the same from press to press. The
    // other two methods take the IV as salt, so a new IV brings a new key.
    QTest::addColumn<bool>("keyChanges");
    QTest::newRow("Simple") << "optKDFSimple" << false;
    QTest::newRow("PBKDF1") << "optKDF1" << true;
    QTest::newRow("PBKDF2") << "optKDF2" << true;
}

void FrmVantrelTest::encryptsAgainWithANewIv() {
    QFETCH(QString, option);
    QFETCH(bool, keyChanges);
    Type("txtPlaintext", "the same message");
    Type("txtPassword", "the same password");
    Select(option);
    Click("cmdEncrypt");
    const auto first = BoxTexts(*window_);
    // Nothing is touched between the two presses, so every difference comes from the press itself.
    Click("cmdEncrypt");
    const auto second = BoxTexts(*window_);
    QVERIFY(first["txtIV"] != second["txtIV"]);
    QVERIFY(first["txtCiphertext"] != second["txtCiphertext"]);
    QCOMPARE(first["txtKey"] != second["txtKey"], keyChanges);
}

void FrmVantrelTest::derivesTheKeyOfTheSelectedMethod_data() {
    QTest::addColumn<QString>("option");
    // The method's name is passed to openssl as it stands here, so for PBKDF1 and PBKDF2 it must
    // be spelt the way openssl spells it.
    QTest::addColumn<QString>("method");
    QTest::newRow("Simple") << "optKDFSimple" << "Simple";
    QTest::newRow("PBKDF1") << "optKDF1" << "PBKDF1";
    QTest::newRow("PBKDF2") << "optKDF2" << "PBKDF2";
}

// Each option runs its own derivation, on Encrypt and on Decrypt alike: the
// key shown is the one the openssl command line derives from the IV shown
// (PBKDF1 from its legacy provider, with the IV's first 8 bytes as salt).
void FrmVantrelTest::derivesTheKeyOfTheSelectedMethod() {
    QFETCH(QString, option);
    QFETCH(QString, method);
    if (OpensslPath().isEmpty()) QSKIP("the openssl command line is not installed");
    Type("txtPassword", "pw");
    Select(option);
    Click("cmdEncrypt");
    // Decrypt takes the message that Encrypt has just left in txtCiphertext, so both keys belong
    // to the same IV and can be held against one expected value.
    Click("cmdDecrypt");

    const QString iv = Text("txtIV");
    // The bytes of "pw" are 70 and 77, followed by 14 zero bytes. For Simple this stands as the
    // expected key, and openssl derives nothing.
    QString expected = "70770000000000000000000000000000";
    if (method != "Simple") {
        const bool pbkdf1 = method == "PBKDF1";
        // The IV is shown as 32 digits for 16 bytes. PBKDF1 gets the first 16 digits, which are 8
        // bytes; PBKDF2 gets them all. The iteration counts, 1000 and 2048, must match those of
        // the engine.
        QStringList arguments = {"kdf", "-keylen", "16", "-kdfopt", "digest:SHA1", "-kdfopt", "pass:pw",
                                 "-kdfopt", "hexsalt:" + (pbkdf1 ? iv.left(16) : iv),
                                 "-kdfopt", pbkdf1 ? "iter:1000" : "iter:2048", method};
        // Naming a provider keeps openssl from loading its default one by itself, and SHA-1 comes
        // from there, so both are named.
        if (pbkdf1) arguments = QStringList{"-provider", "legacy", "-provider", "default"} + arguments;
        // The subcommand has to be the first argument. For PBKDF1 it stands at index 4, behind the
        // provider options, and is moved to the front; for PBKDF2 it is there already and the move
        // does nothing. The method's name stays last.
        arguments.move(arguments.indexOf("kdf"), 0);
        // openssl prints the key as capital hex pairs with colons between them and a line end.
        // Taking those out leaves 32 small digits, the form the window shows.
        expected = QString::fromLatin1(RunOpenssl(arguments, {})).remove(u':').trimmed().toLower();
    }
    // Tells an openssl that gave no key apart from a window that shows a wrong one.
    QCOMPARE(expected.size(), 32);
    QCOMPARE(Text("txtKey"), expected);
    QCOMPARE(Text("txtKeyDecrypt"), expected);
}

// Checked with the openssl command line, which knows nothing of the program:
// the ciphertext shown, under the key and IV shown, is the typed message
// with CR LF line breaks and its no-break space kept.
void FrmVantrelTest::sendsLineBreaksToTheEngineAsCrLf() {
    if (OpensslPath().isEmpty()) QSKIP("the openssl command line is not installed");
    Type("txtPlaintext", "first line\nsecond line\n\nK\u00F6ln\u00A0am Rhein");
    Type("txtPassword", "pw");
    Select("optKDF2");
    Click("cmdEncrypt");
    const QByteArray sealed = QByteArray::fromBase64(Text("txtCiphertext").toLatin1());
    // The first 16 bytes of the decoded message are the IV and are not ciphertext, so they are cut
    // off here; openssl gets the IV from its box. With -K it uses the key as given and derives
    // none.
    const QByteArray opened = RunOpenssl({"enc", "-d", "-aes-128-cbc", "-K", Text("txtKey"), "-iv", Text("txtIV")},
                                         sealed.mid(16));
    // The literal is split before "am" because a hex escape takes in every hex digit that follows,
    // and the 'a' would become part of \xA0.
    QCOMPARE(opened, QByteArray("first line\r\nsecond line\r\n\r\nK\xC3\xB6ln\xC2\xA0" "am Rhein"));
}

void FrmVantrelTest::decryptsWhatItEncrypted_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("Simple") << "optKDFSimple";
    QTest::newRow("PBKDF1") << "optKDF1";
    QTest::newRow("PBKDF2") << "optKDF2";
}

void FrmVantrelTest::decryptsWhatItEncrypted() {
    QFETCH(QString, option);
    // Holds an empty line, leading spaces, letters outside ASCII and more than one block of text,
    // each of which has to come back unchanged.
    const QString message = QStringLiteral("Dear reader,\n\n  a message of sixteen\nand more bytes. \u00E9\u00E8");
    Type("txtPlaintext", message);
    Type("txtPassword", "correct horse");
    Select(option);
    // Set up before the presses, so that an unexpected message box would be answered and noted and
    // not leave the test waiting on it.
    BoxWatcher boxes(Behind());
    Click("cmdEncrypt");
    Click("cmdDecrypt");
    QVERIFY(boxes.seen.empty());
    QCOMPARE(Text("txtKeyDecrypt"), Text("txtKey"));
    QCOMPARE(Text("txtDecrypted"), message);
    // Three line breaks make four lines. A CR LF shown as two breaks would give more.
    QCOMPARE(Find<QPlainTextEdit>("txtDecrypted")->blockCount(), 4);
}

// Made by the openssl command line with CR LF line breaks, under the Simple
// key of "pw" (its bytes, zero-filled to 16).
void FrmVantrelTest::decryptsAPastedMessageMadeElsewhere() {
    if (OpensslPath().isEmpty()) QSKIP("the openssl command line is not installed");
    const QString iv = "000102030405060708090a0b0c0d0e0f";
    // The text is 10 bytes long and is padded to one block, which is why 16 bytes are expected
    // below. That check also stops the test when openssl gave nothing.
    const QByteArray ciphertext = RunOpenssl(
        {"enc", "-e", "-aes-128-cbc", "-K", "70770000000000000000000000000000", "-iv", iv}, "one\r\ntwo\r\n");
    QCOMPARE(ciphertext.size(), 16);
    // The layout the window reads: the 16 bytes of the IV, then the ciphertext, all of it in
    // Base64.
    Paste("txtCiphertext", QString::fromLatin1((QByteArray::fromHex(iv.toLatin1()) + ciphertext).toBase64()));
    Type("txtPassword", "pw");
    Click("cmdDecrypt");
    QCOMPARE(Text("txtDecrypted"), QStringLiteral("one\ntwo\n"));
    // "one", "two" and the empty line after the last break.
    QCOMPARE(Find<QPlainTextEdit>("txtDecrypted")->blockCount(), 3);
    QCOMPARE(Text("txtKeyDecrypt"), QStringLiteral("70770000000000000000000000000000"));
}

void FrmVantrelTest::showsAndCopiesTheTextAsOpensslDecryptsIt_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("only a byte order mark") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("a byte order mark first") << QByteArray("\xEF\xBB\xBFhello");
    // Split before "c" for the sake of the hex escape: 'c' is a hex digit and would be read as
    // part of it.
    QTest::newRow("one inside, a no-break space") << QByteArray("a\xEF\xBB\xBF b\xC2\xA0" "c");
}

// Encrypted by openssl, decrypted by the window and by openssl: the box shows
// and copies what openssl gives, character for character.
void FrmVantrelTest::showsAndCopiesTheTextAsOpensslDecryptsIt() {
    QFETCH(QByteArray, message);
    if (OpensslPath().isEmpty()) QSKIP("the openssl command line is not installed");
    const QStringList cipher = {"-aes-128-cbc", "-K", "70770000000000000000000000000000", "-iv",
                                "000102030405060708090a0b0c0d0e0f"};
    const QByteArray ciphertext = RunOpenssl(QStringList{"enc", "-e"} + cipher, message);
    const QByteArray sent = RunOpenssl(QStringList{"enc", "-d"} + cipher, ciphertext);
    // Makes sure that openssl itself returns the message unchanged, so that a difference further
    // down can only come from the window.
    QCOMPARE(sent, message);
    Paste("txtCiphertext", QString::fromLatin1((QByteArray::fromHex("000102030405060708090a0b0c0d0e0f") + ciphertext).toBase64()));
    Type("txtPassword", "pw");
    Click("cmdDecrypt");
    // The raw text is compared because toPlainText would turn the no-break space into a plain one.
    // Raw text marks a line break with a character of its own, so the messages in this table must
    // have none.
    QCOMPARE(Find<QPlainTextEdit>("txtDecrypted")->document()->toRawText().toUtf8(), sent);
    FocusBox("txtDecrypted");
    // Selects and copies with the keys a user would press, so that the box's own way of filling
    // the clipboard is tested as well as what it shows.
    QTest::keyClick(Find("txtDecrypted"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Find("txtDecrypted"), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), sent);
}

void FrmVantrelTest::changesOnlyTheBoxesOfTheButtonPressed() {
    Type("txtPlaintext", "first");
    Type("txtPassword", "pw");
    // A salted method, so that a new IV changes the key. Under Simple the key would come out the
    // same and would be missing from the changed boxes below.
    Select("optKDF1");
    Click("cmdEncrypt");
    Click("cmdDecrypt");
    // Typed on to the end of "first". The message now differs from the one decrypted before, so
    // the second Decrypt has something to change.
    Type("txtPlaintext", " and second");

    auto before = BoxTexts(*window_);
    Click("cmdEncrypt");
    auto after = BoxTexts(*window_);
    // The names stand in the order of kBoxes. txtDecrypted and txtKeyDecrypt are absent: they keep
    // the earlier result until Decrypt is pressed.
    QCOMPARE(ChangedBoxes(before, after), QStringList({"txtCiphertext", "txtKey", "txtIV"}));

    before = after;
    Click("cmdDecrypt");
    after = BoxTexts(*window_);
    QCOMPARE(ChangedBoxes(before, after), QStringList({"txtDecrypted", "txtKeyDecrypt"}));
    QCOMPARE(after["txtDecrypted"], QStringLiteral("first and second"));
}

// ---- Message boxes

namespace {

// Made by the openssl command line without padding, under the Simple key of
// "pw" (its bytes, zero-filled to 16), so that the last byte, 'P', is above
// 16 on purpose.
const QByteArray kTextWithBadPadByte = "ABCDEFGHIJKLMNOPabcdefghijklmnoP";

// The text is 32 bytes, two whole blocks, as openssl requires when it is told not to pad. The IV
// goes in front of the ciphertext, as in any message the window reads. Needs openssl, so its
// callers skip first when there is none.
QString MessageWithBadPadByte() {
    const QString iv = "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff";
    const QByteArray ciphertext = RunOpenssl(
        {"enc", "-e", "-aes-128-cbc", "-nopad", "-K", "70770000000000000000000000000000", "-iv", iv},
        kTextWithBadPadByte);
    return QString::fromLatin1((QByteArray::fromHex(iv.toLatin1()) + ciphertext).toBase64());
}

}  // namespace

void FrmVantrelTest::warnsOfABadPaddingByteBetweenKeyAndText() {
    if (OpensslPath().isEmpty()) QSKIP("the openssl command line is not installed");
    Type("txtPlaintext", "a message");
    // A password other than "pw", so that the old and the new key differ and the snapshot taken
    // behind the warning can tell which of them was showing.
    Type("txtPassword", "earlier");
    Click("cmdEncrypt");
    Click("cmdDecrypt");
    QCOMPARE(Text("txtDecrypted"), QStringLiteral("a message"));
    const QString earlierKey = Text("txtKeyDecrypt");

    Paste("txtCiphertext", MessageWithBadPadByte());
    // Paste replaces what the box holds, where Type would have added to "earlier".
    Paste("txtPassword", "pw");
    BoxWatcher boxes(Behind());
    Click("cmdDecrypt");
    QCOMPARE(boxes.seen.size(), std::size_t(1));
    const SeenBox& box = boxes.seen[0];
    QCOMPARE(box.title, QStringLiteral("Decrypt"));
    QCOMPARE(box.text, QStringLiteral("Invalid padding byte"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::Ok);
    QCOMPARE(box.buttonCount, 1);
    QVERIFY(box.modal);
    // A press may show a wait cursor, but the user has to answer this box, so the plain arrow must
    // be back while it is open. The last check of the test makes sure that no override is left
    // behind afterwards.
    QCOMPARE(box.cursor, Qt::ArrowCursor);
    // While it was open: the new key already, the old text still.
    QCOMPARE(box.behind["txtKeyDecrypt"], QStringLiteral("70770000000000000000000000000000"));
    QVERIFY(earlierKey != box.behind["txtKeyDecrypt"]);
    QCOMPARE(box.behind["txtDecrypted"], QStringLiteral("a message"));
    // Only that the text has changed is checked here; the next test compares it byte for byte.
    QVERIFY(Text("txtDecrypted") != QStringLiteral("a message"));
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

// Once the warning is closed, all 32 bytes are the text: nothing is cut from its end.
void FrmVantrelTest::showsEveryByteWhenThePaddingByteIsBad() {
    if (OpensslPath().isEmpty()) QSKIP("the openssl command line is not installed");
    Paste("txtCiphertext", MessageWithBadPadByte());
    Type("txtPassword", "pw");
    BoxWatcher boxes(Behind());
    Click("cmdDecrypt");
    QCOMPARE(boxes.seen.size(), std::size_t(1));
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Invalid padding byte"));
    QCOMPARE(Text("txtDecrypted"), QString::fromLatin1(kTextWithBadPadByte));
}

void FrmVantrelTest::refusesATextThatIsNotAnEncryptedMessage_data() {
    QTest::addColumn<QString>("encrypted");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("detail");
    QTest::newRow("typed by hand") << "hello" << "This is not an encrypted message: it is far too short."
                                   << "groups of four characters";
    // The 44 letters are valid Base64 by themselves, so the '$' is the only thing wrong, and it
    // stands in column 45.
    QTest::newRow("not Base64") << QString(44, u'Q') + "$" << "This text holds a character that an encrypted message never has"
                                << "'$' (U+0024) on line 1, column 45 is not in the Base64 alphabet";
    // A message needs at least 32 bytes, the IV and one block. This one is valid Base64 but holds
    // only 20.
    QTest::newRow("too short") << QString::fromLatin1(QByteArray(20, 'x').toBase64())
                               << "This is not an encrypted message: it is far too short." << "only 20 of the 32 bytes";
    // Long enough at 40 bytes, but 24 bytes after the IV are one block and a half, so the rule of
    // whole blocks is what refuses it.
    QTest::newRow("not whole blocks") << QString::fromLatin1(QByteArray(40, 'x').toBase64())
                                      << "This encrypted message is not whole" << "40 bytes, which is not a multiple of 16";
    QTest::newRow("empty") << "" << "There is nothing to decrypt: the box for the encrypted message is empty."
                           << "Press Encrypt first";
}

void FrmVantrelTest::refusesATextThatIsNotAnEncryptedMessage() {
    QFETCH(QString, encrypted);
    QFETCH(QString, plain);
    QFETCH(QString, detail);
    // Fills both result boxes first, so that finding them empty later shows that the refusal
    // emptied them.
    Type("txtPlaintext", "earlier");
    Click("cmdEncrypt");
    Click("cmdDecrypt");
    Paste("txtCiphertext", encrypted);

    BoxWatcher boxes(Behind());
    Click("cmdDecrypt");
    QCOMPARE(boxes.seen.size(), std::size_t(1));
    const SeenBox& box = boxes.seen[0];
    QCOMPARE(box.title, QStringLiteral("Decrypt"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::Ok);
    QCOMPARE(box.buttonCount, 1);
    // Plain words first, then the detail.
    QVERIFY2(box.text.startsWith(plain), qPrintable(box.text));
    // indexOf gives -1 when the detail is absent, which fails this check too.
    QVERIFY2(box.text.indexOf(detail) > plain.size(), qPrintable(box.text));
    // Nothing earlier stands as if it were this text's result, already while the box is open.
    for (const auto& texts : {box.behind, BoxTexts(*window_)}) {
        QCOMPARE(texts["txtKeyDecrypt"], QString());
        QCOMPARE(texts["txtDecrypted"], QString());
    }
    // The tool tip repeats the key's digits, so it has to be emptied together with the box.
    QCOMPARE(Find("txtKeyDecrypt")->toolTip(), QString());
    // The refused text stays, so that the user can see it and put it right.
    QCOMPARE(Text("txtCiphertext"), encrypted);

    // The window goes on working.
    Click("cmdEncrypt");
    Click("cmdDecrypt");
    QCOMPARE(Text("txtDecrypted"), QStringLiteral("earlier"));
}

void FrmVantrelTest::showsTheEnginesFailuresAsModalBoxes_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<bool>("error");
    // The one failure of a key derivation, as the engine words it.
    QTest::newRow("key too long") << "CreateKeyPBKDF1" << "Derived key too long" << QMessageBox::Critical << true;
    QTest::newRow("warning") << "Decrypt" << "There is not enough memory for a message this long."
                             << QMessageBox::Warning << false;
}

void FrmVantrelTest::showsTheEnginesFailuresAsModalBoxes() {
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(bool, error);
    // Built from a title, a kind and a severity. No wording is given, so the text expected in the
    // box has to come from the kind.
    std::optional<vantrel::Failure> failure =
        vantrel::Failure{title.toStdString(), vantrel::FailureKind::NotEnoughMemory,
                         error ? vantrel::ErrorSeverity::Error : vantrel::ErrorSeverity::Warning};
    if (title == QStringLiteral("CreateKeyPBKDF1")) {
        const std::uint8_t salt[8] = {};
        // PBKDF1 gives at most one digest, which for SHA-1 is 20 bytes. Asking for 21 makes the
        // engine produce this failure itself, and its own wording is then tested.
        failure = vantrel::basPwdDerive::CreateKeyPBKDF1({}, 21, salt).failure;
        QVERIFY(failure.has_value());
    }
    BoxWatcher boxes(Behind());
    // Called directly, with no button pressed. It returns once the watcher has answered the box,
    // so what was seen can be read straight away.
    window_->ShowFailure(*failure);
    QCOMPARE(boxes.seen.size(), std::size_t(1));
    QCOMPARE(boxes.seen[0].title, title);
    QCOMPARE(boxes.seen[0].text, text);
    QCOMPARE(boxes.seen[0].icon, icon);
    QCOMPARE(boxes.seen[0].buttons, QMessageBox::Ok);
    QCOMPARE(boxes.seen[0].buttonCount, 1);
    QVERIFY(boxes.seen[0].modal);
}

void FrmVantrelTest::emptiesTheEncryptBoxesWhenTheRandomSourceFails() {
    Type("txtPlaintext", "message");
    // A press that succeeds fills the three boxes, so that there is something to empty.
    Click("cmdEncrypt");
    BoxWatcher boxes(Behind());
    {
        // Fails for as long as it lives, which is the one press in this block; the press at the
        // end of the test finds the source working again.
        const vantrel::testing::FailingRandomSource failing;
        Click("cmdEncrypt");
    }
    QCOMPARE(boxes.seen.size(), std::size_t(1));
    QCOMPARE(boxes.seen[0].title, QStringLiteral("Encrypt"));
    QCOMPARE(boxes.seen[0].text,
             QStringLiteral("The system's random source failed, so no IV could be drawn and no message was made."));
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    // The box opens once the engine has returned, with the outputs already emptied.
    for (const auto& texts : {boxes.seen[0].behind, BoxTexts(*window_)})
        for (const char* name : {"txtIV", "txtKey", "txtCiphertext"}) QCOMPARE(texts[name], QString());
    QCOMPARE(Text("txtPlaintext"), QStringLiteral("message"));

    Click("cmdEncrypt");
    QCOMPARE(Text("txtIV").size(), 32);
}

namespace {

// A message whose texts in the press, the engine's copy of it and of its
// encrypted form, are longer than the allocations made to fail.
constexpr std::size_t kLongAllocation = 64 * 1024;
// 70,000 letters, above the limit of 65,536 bytes. With plain ASCII letters the engine's copy is
// 70,005 bytes, the line break counting as CR LF, and padding brings that to 70,016, so both forms
// cross the limit.
QString LongMessage(QChar fill) { return QString(70'000, fill) + QStringLiteral("\nend"); }

}  // namespace

void FrmVantrelTest::aFailedPressChangesOnlyTheBoxesItWouldFill_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("failure");
    // Whether the user pasted txtCiphertext's text, or the last Encrypt wrote it.
    QTest::addColumn<bool>("pasted");
    for (const bool pasted : {true, false}) {
        const char* by = pasted ? "pasted" : "written by Encrypt";
        for (const char* failure : {"refused password", "random source", "library", "memory"})
            QTest::addRow("Encrypt, %s, message %s", failure, by) << "cmdEncrypt" << failure << pasted;
        // No row for the random source here: it is Encrypt that draws an IV.
        for (const char* failure : {"refused password", "library", "memory"})
            QTest::addRow("Decrypt, %s, message %s", failure, by) << "cmdDecrypt" << failure << pasted;
    }
    // Only as a pasted text, since what Encrypt writes is a message.
    QTest::addRow("Decrypt, not a message") << "cmdDecrypt" << "not a message" << true;
}

// Every box filled first, by the user or by both presses; then a press fails.
// It empties the boxes its success would have filled with a new result, and
// only those; a text the user pasted stays.
void FrmVantrelTest::aFailedPressChangesOnlyTheBoxesItWouldFill() {
    QFETCH(QString, button);
    QFETCH(QString, failure);
    QFETCH(bool, pasted);
    Type("txtPassword", "pw");
    // Set in one go, as typing 70,000 letters key by key would take far too long.
    Find<QPlainTextEdit>("txtPlaintext")->setPlainText(LongMessage(u'p'));
    Click("cmdEncrypt");
    // The result of the first press. A second press overwrites it in the box before it is pasted
    // back, so the pasted text is a good message but not the one Encrypt wrote last.
    const QString pastedMessage = failure == "not a message" ? QStringLiteral("hello") : Text("txtCiphertext");
    Find<QPlainTextEdit>("txtPlaintext")->setPlainText(LongMessage(u'q'));
    Click("cmdEncrypt");
    Click("cmdDecrypt");
    if (pasted) Paste("txtCiphertext", pastedMessage);
    // Half of a surrogate pair on its own has no UTF-8 form, so a password with it cannot be
    // turned into bytes and is refused.
    if (failure == "refused password") Find<QLineEdit>("txtPassword")->setText(QStringLiteral("pw") + QChar(0xD800));

    // Taken after all the preparation, the changed password included; from here on only the
    // failing press may change a box.
    QMap<QString, QString> expected = BoxTexts(*window_);
    // An empty box could not show whether the press had emptied it, so each one must hold
    // something first.
    for (const auto& [name, text] : expected.asKeyValueRange()) QVERIFY2(!text.isEmpty(), qPrintable(name));
    const QStringList emptied = button == "cmdEncrypt" ? QStringList{"txtIV", "txtKey"}
                                                       : QStringList{"txtKeyDecrypt", "txtDecrypted"};
    for (const QString& name : emptied) expected[name].clear();
    // The encrypted message goes only when Encrypt wrote it itself. A text the user pasted may
    // exist nowhere else.
    if (button == "cmdEncrypt" && !pasted) expected["txtCiphertext"].clear();

    BoxWatcher boxes(Behind());
    {
        // At most one of the three is switched on, and it ends with this block. A refused password
        // and a text that is no message fail by themselves and need none.
        std::optional<vantrel::testing::FailingRandomSource> random;
        std::optional<vantrel::testing::FailingCipherLibrary> library;
        std::optional<vantrel::testing::FailingLargeAllocations> memory;
        if (failure == "random source") random.emplace();
        if (failure == "library") library.emplace();
        if (failure == "memory") memory.emplace(kLongAllocation);
        Click(button);
    }
    QCOMPARE(boxes.seen.size(), std::size_t(1));
    // Without "cmd" the button's name is the box's title: "cmdEncrypt" gives "Encrypt".
    QCOMPARE(boxes.seen[0].title, button.mid(3));
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    if (failure == "memory") QCOMPARE(boxes.seen[0].text, "There is not enough memory for a message this long.");
    if (failure == "library") QVERIFY2(boxes.seen[0].text.contains("library"), qPrintable(boxes.seen[0].text));
    // The boxes must be in their final state while the message box is still open, and closing it
    // must change nothing more.
    QCOMPARE(boxes.seen[0].behind, expected);
    QCOMPARE(BoxTexts(*window_), expected);
}

// ---- The keyboard

void FrmVantrelTest::keepsReadOnlyBoxesUnchangedButCopyable_data() {
    QTest::addColumn<QString>("box");
    for (const char* box : {"txtKey", "txtIV", "txtKeyDecrypt", "txtDecrypted"}) QTest::newRow(box) << box;
}

void FrmVantrelTest::keepsReadOnlyBoxesUnchangedButCopyable() {
    QFETCH(QString, box);
    Type("txtPlaintext", "some text");
    Click("cmdEncrypt");
    Click("cmdDecrypt");
    const QString shown = Text(box);
    QVERIFY(!shown.isEmpty());

    FocusBox(box);
    QCOMPARE(QApplication::focusWidget(), Find(box));
    // Known text on the clipboard, different from what the box shows, so that a paste that got
    // through would be seen.
    QGuiApplication::clipboard()->setText("pasted");
    QTest::keyClicks(Find(box), "typed");
    for (const auto key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return}) QTest::keyClick(Find(box), key);
    // Pasting and cutting by Ctrl, then pasting by the older Shift+Insert: each of them could
    // change the box by its own route.
    for (const auto key : {Qt::Key_V, Qt::Key_X}) QTest::keyClick(Find(box), key, Qt::ControlModifier);
    QTest::keyClick(Find(box), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(Text(box), shown);

    // Read-only must still allow selecting and copying; the clipboard goes from "pasted" to the
    // text shown.
    QTest::keyClick(Find(box), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Find(box), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), shown);
}

// An empty clipboard, or one holding no text (as on X when its owner has
// gone or is too slow to answer), pastes nothing, and the window goes on.
void FrmVantrelTest::pastesNothingFromAClipboardWithoutText_data() {
    QTest::addColumn<QString>("box");
    for (const char* box : {"txtPlaintext", "txtPassword", "txtCiphertext"}) QTest::newRow(box) << box;
}

void FrmVantrelTest::pastesNothingFromAClipboardWithoutText() {
    QFETCH(QString, box);
    Type(box, "kept");
    // Data of no format at all is what an X clipboard gives in those cases.
    for (const bool picture : {false, true}) {
        // The clipboard takes ownership of the data, so it is not deleted here.
        auto* data = new QMimeData;
        // The second round offers data that is not text, so the clipboard is not empty and there
        // is still nothing to paste.
        if (picture) data->setData(QStringLiteral("image/png"), QByteArrayLiteral("\x89PNG"));
        QGuiApplication::clipboard()->setMimeData(data);
        QTest::keyClick(Find(box), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(Find(box), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(Text(box), QStringLiteral("kept"));
    }
}

void FrmVantrelTest::pressesButtonsByAltKeysFromAnywhere_data() {
    QTest::addColumn<QString>("focus");
    for (const char* focus : {"txtPlaintext", "txtPassword", "txtCiphertext", "txtDecrypted", "optKDFSimple",
                              "txtKey", "txtIV", "txtKeyDecrypt", "cmdEncrypt", "cmdDecrypt"})
        QTest::newRow(focus) << focus;
}

void FrmVantrelTest::pressesButtonsByAltKeysFromAnywhere() {
    QFETCH(QString, focus);
    Find(focus)->setFocus();
    // Sent to whichever widget has the focus, as a real key would be. The shortcut presses the
    // button with an animation, so the result comes a little later and is waited for.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(!Text("txtCiphertext").isEmpty());

    // The press may have moved the focus to the button, so it is put back for the second key to
    // start from the same place.
    Find(focus)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(Text("txtKeyDecrypt"), Text("txtKey"));
}

void FrmVantrelTest::pressesNothingOnEnterOrEscape() {
    // A default button would be pressed by Enter from anywhere in a dialog.
    for (const char* name : {"cmdEncrypt", "cmdDecrypt"}) QVERIFY(!Find<QPushButton>(name)->isDefault());
    QSignalSpy encrypt(Find<QPushButton>("cmdEncrypt"), &QPushButton::clicked);
    QSignalSpy decrypt(Find<QPushButton>("cmdDecrypt"), &QPushButton::clicked);
    // In every box: editable or read-only, on one line or several.
    for (const QString& name : kBoxes) {
        // Return adds line breaks to the multi-line boxes that can be edited, so their texts are
        // not compared; what counts is that neither button is clicked.
        FocusBox(name);
        for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(Find(name), key);
    }
    QTest::qWait(300);  // longer than a button's animated press
    QCOMPARE(encrypt.count(), 0);
    QCOMPARE(decrypt.count(), 0);
    QCOMPARE(Text("txtKey"), QString());
}

void FrmVantrelTest::pressesAFocusedButtonWithEnterOrReturn_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("other");
    QTest::addColumn<Qt::Key>("key");
    for (const auto& [button, other] : {std::pair{"cmdEncrypt", "cmdDecrypt"}, {"cmdDecrypt", "cmdEncrypt"}}) {
        QTest::addRow("%s Return", button) << button << other << Qt::Key_Return;
        QTest::addRow("%s Enter", button) << button << other << Qt::Key_Enter;
    }
}

void FrmVantrelTest::pressesAFocusedButtonWithEnterOrReturn() {
    QFETCH(QString, button);
    QFETCH(QString, other);
    QFETCH(Qt::Key, key);
    Click("cmdEncrypt");  // so that Decrypt has a message to decrypt
    // The spies are made after the first Encrypt, so that click is not in their counts.
    QSignalSpy pressed(Find<QPushButton>(button), &QPushButton::clicked);
    QSignalSpy otherPressed(Find<QPushButton>(other), &QPushButton::clicked);
    Find(button)->setFocus();
    QTest::keyClick(Find(button), key);
    // Exactly one click: none would mean that the key was ignored, and two that it was handled
    // twice.
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(otherPressed.count(), 0);
}

// Tab leaves the multi-line boxes too, and stops at the selected option only.
void FrmVantrelTest::movesTheFocusInTabOrder() {
    const QStringList order = {"txtPlaintext", "txtPassword", "txtCiphertext", "cmdEncrypt", "txtDecrypted",
                               "cmdDecrypt",   "optKDF1",     "txtKey",        "txtIV",      "txtKeyDecrypt"};
    // Not the option selected at the start, so the test can tell a stop at the selected option
    // from a stop at the first one in the group.
    Select("optKDF1");
    FocusBox("txtPlaintext");
    // Runs one step past the end: after ten Tabs the index is 10 % 10 = 0, so the focus must be
    // back in txtPlaintext.
    for (qsizetype i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i % order.size()]);
    }
    for (qsizetype i = order.size() - 1; i >= 0; --i) {
        // Shift+Tab reaches Qt as a key of its own, Backtab, with Shift held. Starting from
        // txtPlaintext, the first step goes round to txtKeyDecrypt.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
    // Tab must move the focus and leave no tab character in the boxes that could take one.
    QCOMPARE(Text("txtPlaintext"), QString());
    QCOMPARE(Text("txtCiphertext"), QString());
}

void FrmVantrelTest::movesThroughTheOptionsWithTheArrowKeys_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    // By the group's order, whatever the buttons' widths, and round past
    // either end.
    const QStringList order = {"optKDFSimple", "optKDF1", "optKDF2"};
    const std::pair<Qt::Key, int> keys[] = {{Qt::Key_Up, -1}, {Qt::Key_Left, -1}, {Qt::Key_Down, 1}, {Qt::Key_Right, 1}};
    // Adding the size keeps the remainder from going negative: Up from the first option gives (0 -
    // 1 + 3) % 3 = 2, which is optKDF2, and Down from the last gives (2 + 1 + 3) % 3 = 0.
    for (qsizetype from = 0; from < order.size(); ++from)
        for (const auto& [key, step] : keys)
            QTest::addRow("%s %s", qPrintable(order[from]), qPrintable(QKeySequence(key).toString()))
                << order[from] << int(key) << order[(from + step + order.size()) % order.size()];
}

void FrmVantrelTest::movesThroughTheOptionsWithTheArrowKeys() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    Select(from);
    // cmdDecrypt comes just before the options in the tab order, so one Tab enters the group as a
    // user would, and must land on the selected option.
    Find("cmdDecrypt")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Find(from));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), Find(to));
    // The arrow key has to move the selection along with the focus and leave only that one option
    // checked.
    for (const QRadioButton* option : Find("Frame1")->findChildren<QRadioButton*>())
        QCOMPARE(option->isChecked(), option->objectName() == to);
}

// Makes the QApplication that the widgets need and runs the slots. The class with Q_OBJECT is
// defined in a source file and not in a header, so the code moc makes for it is included after it.
QTEST_MAIN(FrmVantrelTest)
#include "frm_vantrel_test.moc"

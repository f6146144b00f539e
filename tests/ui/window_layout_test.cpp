// The window at the font sizes, families and styles that desktops use: every
// caption whole, no two controls overlapping, nothing past the window's edge,
// and the key and IV boxes showing all 32 digits from the first one. The
// layout grows with the font; a longer caption or a style's paddings widen
// only the column or the row that needs it, and the controls keep the rows
// and columns they were drawn in.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <memory>

#include "box_watcher.h"
#include "language.h"
#include "layout_checks.h"
#include "ui/caption_fit.h"
#include "ui/frm_vantrel.h"

namespace {

using Window = std::unique_ptr<vantrel::frmVantrel>;

const QStringList kHexBoxes = {"txtKey", "txtIV", "txtKeyDecrypt"};

Window OpenWindow() {
    auto window = std::make_unique<vantrel::frmVantrel>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qFatal("the window did not show");
    return window;
}

template <typename Control = QWidget>
Control* Find(const QWidget& window, const QString& name) {
    auto* control = window.findChild<Control*>(name);
    if (control == nullptr) qFatal("no control %s", qPrintable(name));
    return control;
}

// The window's own controls and those of its frame, by name.
QMap<QString, QRect> Places(const QWidget& window) {
    QMap<QString, QRect> places;
    for (const QWidget* container : {static_cast<const QWidget*>(vantrel::testing::ClientAreaOf(window)), static_cast<const QWidget*>(Find(window, "Frame1"))})
        for (const QWidget* control : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!control->isWindow()) places[control->objectName()] = control->geometry();
    return places;
}

// The room the style leaves for a button's caption, and the caption itself
// with its access key's ampersand left out.
bool ButtonShowsCaption(const QAbstractButton& button, QStyle::SubElement contents) {
    QStyleOptionButton style;
    style.initFrom(&button);
    style.text = button.text();
    const QRect room = button.style()->subElementRect(contents, &style, &button);
    const QString caption = QString(button.text()).remove(u'&');
    return button.rect().contains(room) && button.fontMetrics().horizontalAdvance(caption) <= room.width() &&
           button.fontMetrics().height() <= room.height();
}

// The sign of a - b: whether a stands before, with or after b.
int Order(int a, int b) { return (a > b) - (a < b); }

QSize OpenWindowSize() { return OpenWindow()->size(); }

}  // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsEveryCaptionAndDigitWhole_data();
    void showsEveryCaptionAndDigitWhole();
    void widensOnlyTheColumnOrRowThatNeedsIt();
    void laysOutAgainWhenTheFontChanges();
    void laysOutAgainWhenTheStyleChanges();
    void keepsAWindowTheUserEnlargedWhenTheFontChanges();
    void returnsFromMaximisedAtOnce();

private:
    QFont defaultFont_;
    QString defaultStyle_;
    QMap<QString, QRect> drawn_;  // the layout at the toolkit's default font
    std::unique_ptr<vantrel::testing::UnexpectedBoxGuard> unexpectedBoxes_;
};

void WindowLayoutTest::initTestCase() {
    QApplication::setFont(vantrel::testing::DrawnLayoutFont());
    defaultFont_ = QApplication::font();
    defaultStyle_ = QApplication::style()->name();
    drawn_ = Places(*OpenWindow());
    QVERIFY2(QFontDatabase::families().contains("Cantarell"), "Cantarell is missing: run scripts/install-deps");
}

void WindowLayoutTest::init() { unexpectedBoxes_ = std::make_unique<vantrel::testing::UnexpectedBoxGuard>(); }

void WindowLayoutTest::cleanup() {
    QApplication::setFont(defaultFont_);
    QApplication::setStyle(defaultStyle_);
    vantrel::testing::EndUnexpectedBoxGuard(unexpectedBoxes_);
}

void WindowLayoutTest::showsEveryCaptionAndDigitWhole_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("style");
    // The toolkit's default, the usual sizes of the larger desktops, large
    // print, and a second family with other proportions.
    for (const int points : {9, 10, 11, 12, 14, 16})
        QTest::addRow("DejaVu Sans %d", points) << "DejaVu Sans" << points << "en" << "";
    for (const int points : {11, 14}) QTest::addRow("Cantarell %d", points) << "Cantarell" << points << "en" << "";
    // Every language's captions, the longer German ones above all.
    for (const QString& language : vantrel::testing::kLanguages.sliced(1))
        for (const int points : {9, 11, 14})
            QTest::addRow("%s, DejaVu Sans %d", qPrintable(language), points)
                << "DejaVu Sans" << points << language << "";
    // Qt's own styles, and those of adwaita-qt6, which pad their boxes and
    // buttons more, Debian 12's only high-contrast ones among them.
    for (const QString style : {"Fusion", "Windows", "Adwaita", "Adwaita-Dark", "HighContrast", "HighContrastInverse"})
        for (const int points : {9, 12})
            QTest::addRow("%s, DejaVu Sans %d", qPrintable(style), points) << "DejaVu Sans" << points << "en" << style;
}

void WindowLayoutTest::showsEveryCaptionAndDigitWhole() {
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(QString, language);
    QFETCH(QString, style);
    const vantrel::testing::ProgramLanguage inLanguage(language);
    QApplication::setFont(QFont(family, points));
    // Next to the window in Qt's own style, at the same font.
    QSize plainStyle;
    if (!style.isEmpty()) {
        if (!QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
            QSKIP(qPrintable(style + " is not installed: Debian's adwaita-qt6 brings the Adwaita and HighContrast styles"));
        QApplication::setStyle(QStringLiteral("Fusion"));
        plainStyle = OpenWindowSize();
        QApplication::setStyle(style);
    }
    const Window window = OpenWindow();
    QCOMPARE(QFontInfo(window->font()).family(), family);

    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const QRect room = label->contentsRect();
        const QRect caption = label->fontMetrics().boundingRect(room, int(label->alignment()) | Qt::TextWordWrap,
                                                                label->text());
        QVERIFY2(room.contains(caption), qPrintable(label->text()));
    }
    // The option buttons at their preferred size, as a layout of the style's
    // own would place them, with equal gaps between them.
    QList<QRect> options;
    for (const QString name : {"optKDFSimple", "optKDF1", "optKDF2"}) {
        const auto* option = Find<QRadioButton>(*window, name);
        QVERIFY2(ButtonShowsCaption(*option, QStyle::SE_RadioButtonContents), qPrintable(name));
        const QSize hint = option->sizeHint();
        QVERIFY2(option->width() >= hint.width() && option->height() >= hint.height(),
                 qPrintable(QStringLiteral("%1 needs %2x%3, has %4x%5")
                                .arg(name).arg(hint.width()).arg(hint.height()).arg(option->width()).arg(option->height())));
        options << option->geometry();
    }
    QCOMPARE(options[1].top() - options[0].bottom(), options[2].top() - options[1].bottom());
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        QVERIFY2(ButtonShowsCaption(*button, QStyle::SE_PushButtonContents), qPrintable(button->text()));
    const auto* frame = Find<QGroupBox>(*window, "Frame1");
    QVERIFY(frame->minimumSizeHint().width() <= frame->width());
    QVERIFY(frame->contentsRect().contains(frame->childrenRect()));

    // Nothing overlaps or runs past its container, and the window cannot be
    // made smaller than what it laid out.
    QCOMPARE(window->minimumSize(), window->size());
    for (const QWidget* container : {static_cast<const QWidget*>(vantrel::testing::ClientAreaOf(*window)), static_cast<const QWidget*>(frame)}) {
        const QString faults = vantrel::testing::FindLayoutFaults(*container);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    // The controls keep the rows and columns they were drawn in: their near
    // edges stand in the order, and line up as, drawn.
    const QMap<QString, QRect> places = Places(*window);
    QCOMPARE(places.keys(), drawn_.keys());
    for (auto a = places.begin(); a != places.end(); ++a)
        for (auto b = places.begin(); b != places.end(); ++b) {
            if (Find(*window, a.key())->parentWidget() != Find(*window, b.key())->parentWidget()) continue;
            const QRect drawnA = drawn_[a.key()], drawnB = drawn_[b.key()];
            QVERIFY2(Order(a->left(), b->left()) == Order(drawnA.left(), drawnB.left()) &&
                         Order(a->top(), b->top()) == Order(drawnA.top(), drawnB.top()),
                     qPrintable(a.key() + " and " + b.key()));
        }
    // It grows with the font, by no more than a seventh beyond the font's own
    // growth in line height; a style's paddings cost no more than that next
    // to Qt's own style.
    const double fontGrowth = QFontMetricsF(window->font()).height() /
                              QFontMetricsF(vantrel::testing::DrawnLayoutFont()).height();
    const auto within = [](QSize size, QSizeF bound) {
        return size.width() <= bound.width() * 1.15 && size.height() <= bound.height() * 1.15;
    };
    QVERIFY2(within(window->size(), QSizeF(542, 477) * std::max(fontGrowth, 1.0)),
             qPrintable(QStringLiteral("%1x%2").arg(window->width()).arg(window->height())));
    if (!style.isEmpty())
        QVERIFY2(within(window->size(), plainStyle),
                 qPrintable(QStringLiteral("%1x%2 beside %3x%4 in Fusion")
                                .arg(window->width()).arg(window->height())
                                .arg(plainStyle.width()).arg(plainStyle.height())));

    // Each hexadecimal box, focused, has its cursor as far from the first
    // digit to the last as the digits are wide: they need no scrolling.
    QTest::mouseClick(Find(*window, "cmdEncrypt"), Qt::LeftButton);
    QTest::mouseClick(Find(*window, "cmdDecrypt"), Qt::LeftButton);
    for (const QString& name : kHexBoxes) {
        auto* box = Find<QLineEdit>(*window, name);
        QCOMPARE(box->text().size(), 32);
        // Every digit as wide as the others, so that the digits of the key
        // and the IV stand in columns.
        const QFontMetricsF metrics(box->font());
        for (const QChar digit : QStringLiteral("123456789abcdef"))
            QVERIFY2(metrics.horizontalAdvance(digit) == metrics.horizontalAdvance(u'0'),
                     qPrintable(QStringLiteral("%1: %2 is not as wide as 0").arg(name, digit)));
        const QFontInfo font(box->font());
        // No larger than the window's text as the font matched it (11.25 for 11).
        QVERIFY2(font.pointSizeF() >= 7 && font.pointSizeF() <= QFontInfo(window->font()).pointSizeF(),
                 qPrintable(QString::number(font.pointSizeF())));

        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), box);
        const auto cursorAfter = [box](Qt::Key key) {
            QTest::keyClick(box, key);
            box->grab();  // the box settles its scrolling as it paints
            return box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        };
        const QRect first = cursorAfter(Qt::Key_Home);
        const QRect last = cursorAfter(Qt::Key_End);
        const int digits = box->fontMetrics().horizontalAdvance(box->text());
        QVERIFY2(std::abs(last.left() - first.left() - digits) <= 1 && last.center().x() < box->width(),
                 qPrintable(QStringLiteral("%1: cursor from %2 to %3, digits %4 wide")
                                .arg(name).arg(first.left()).arg(last.left()).arg(digits)));
    }
}

// A label column with a word too long for it, and a box too low for its
// line above a caption: the column widens by what the label needs, keeping
// its gap to the box beside it, and the row by what the gap below the box
// lacks; what stands past them moves along, what stands across them or ends
// with them grows with them, and nothing else changes.
void WindowLayoutTest::widensOnlyTheColumnOrRowThatNeedsIt() {
    QWidget client;
    auto* label = new QLabel(QStringLiteral("Verschl\u00fcsselungsschl\u00fcssel:"), &client);
    label->setWordWrap(true);
    label->setGeometry(4, 8, 40, 60);
    auto* beside = new QLineEdit(&client);
    beside->setGeometry(50, 8, 200, 19);
    auto* below = new QLineEdit(&client);
    below->setGeometry(4, 80, 40, 10);
    auto* across = new QLabel(QStringLiteral("A notice"), &client);
    across->setGeometry(4, 94, 246, 14);
    QSize clientArea(260, 120);

    vantrel::caption_fit::FitCaptions({label, beside, below, across}, clientArea);
    QCOMPARE(label->geometry(), QRect(4, 8, label->fontMetrics().horizontalAdvance(label->text()), 60));
    const int wider = label->width() - 40;
    QVERIFY(wider > 0);
    QCOMPARE(beside->geometry(), QRect(50 + wider, 8, 200, 19));  // 6 apart, as drawn
    // The box as high as its line needs, the row below it moved down by what
    // the gap of 4 lacked, less the 3 that a box keeps before a caption.
    QCOMPARE(below->geometry().topLeft(), QPoint(4, 80));
    QCOMPARE(below->width(), 40 + wider);
    QVERIFY(below->height() > 10);
    const int lower = std::max(0, below->height() - 10 - (4 - 3));
    QCOMPARE(across->geometry(), QRect(4, 94 + lower, 246 + wider, 14));
    QCOMPARE(clientArea, QSize(260 + wider, 120 + lower));
}

// The layout after a change of font is the one a new window gets at that
// font, both ways.
void WindowLayoutTest::laysOutAgainWhenTheFontChanges() {
    const Window window = OpenWindow();
    const QMap<QString, QRect> before = Places(*window);
    QApplication::setFont(QFont("DejaVu Sans", 14));
    {
        const Window fresh = OpenWindow();
        QTRY_COMPARE(window->size(), fresh->size());
        QCOMPARE(window->minimumSize(), fresh->size());
        QCOMPARE(Places(*window), Places(*fresh));
        for (const QString& name : kHexBoxes) QCOMPARE(Find(*window, name)->font(), Find(*fresh, name)->font());
    }
    QApplication::setFont(defaultFont_);
    QTRY_COMPARE(window->size(), QSize(542, 477));
    QCOMPARE(window->minimumSize(), QSize(542, 477));
    QCOMPARE(Places(*window), before);
}

// As when the desktop's theme changes while the window is open.
void WindowLayoutTest::laysOutAgainWhenTheStyleChanges() {
    if (!QStyleFactory::keys().contains(QStringLiteral("Adwaita"), Qt::CaseInsensitive))
        QSKIP("Adwaita is not installed: Debian's adwaita-qt6 brings it");
    const Window window = OpenWindow();
    QApplication::setStyle(QStringLiteral("Adwaita"));
    const Window fresh = OpenWindow();
    QVERIFY(Places(*fresh) != drawn_);
    QTRY_COMPARE(Places(*window), Places(*fresh));
    QCOMPARE(window->minimumSize(), fresh->minimumSize());
}

void WindowLayoutTest::keepsAWindowTheUserEnlargedWhenTheFontChanges() {
    const Window window = OpenWindow();
    window->resize(900, 800);
    QTRY_COMPARE(window->size(), QSize(900, 800));
    QApplication::setFont(QFont("DejaVu Sans", 11));
    QTRY_VERIFY(window->minimumSize().width() > 542);
    QCOMPARE(window->size(), QSize(900, 800));
}

// What a window manager that ignores the window's hints does.
void WindowLayoutTest::returnsFromMaximisedAtOnce() {
    const Window window = OpenWindow();
    const QMap<QString, QRect> before = Places(*window);
    window->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(!(window->windowState() & Qt::WindowMaximized));
    QTRY_COMPARE(window->size(), QSize(542, 477));
    QCOMPARE(Places(*window), before);
}

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"

// The window on a screen too small for its layout: it asks for no more than
// the screen's available area, its controls stay as laid out, the client
// area scrolls, and the keyboard focus stays in view. Where the layout fits,
// nothing changes. Runs on two screens, a wide one and a small one (the
// offscreen platform's screen configuration, given by CTest): the same font
// on each gives the same layout.
#include <QApplication>
#include <QGroupBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <memory>

#include "box_watcher.h"
#include "ui/frm_vantrel.h"

namespace {

using Window = std::unique_ptr<vantrel::frmVantrel>;

Window OpenWindowOn(QScreen* screen) {
    auto window = std::make_unique<vantrel::frmVantrel>();
    window->setScreen(screen);
    window->move(screen->availableGeometry().topLeft());
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qFatal("the window did not show");
    return window;
}

QScrollArea* ScrollerOf(const QWidget& window) { return window.findChild<QScrollArea*>(); }

// The places of the controls in the client area and in its frame.
QMap<QString, QRect> Places(const QWidget& window) {
    QMap<QString, QRect> places;
    const QWidget* client = ScrollerOf(window)->widget();
    for (const QWidget* container : {client, static_cast<const QWidget*>(client->findChild<QGroupBox*>())})
        for (const QWidget* control : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            places[control->objectName()] = control->geometry();
    return places;
}

}  // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fitsTheScreenAndKeepsTheLayout_data();
    void fitsTheScreenAndKeepsTheLayout();

private:
    QScreen* wide_ = nullptr;
    QScreen* small_ = nullptr;
    QFont defaultFont_;
    std::unique_ptr<vantrel::testing::UnexpectedBoxGuard> unexpectedBoxes_;
};

void ScreenFitTest::initTestCase() {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == QLatin1String("wide")) wide_ = screen;
        if (screen->name() == QLatin1String("small")) small_ = screen;
    }
    QVERIFY2(wide_ != nullptr && small_ != nullptr, "needs a wide and a small screen: run by CTest");
    defaultFont_ = QApplication::font();
}

void ScreenFitTest::init() { unexpectedBoxes_ = std::make_unique<vantrel::testing::UnexpectedBoxGuard>(); }

void ScreenFitTest::cleanup() {
    QApplication::setFont(defaultFont_);
    vantrel::testing::EndUnexpectedBoxGuard(unexpectedBoxes_);
}

void ScreenFitTest::fitsTheScreenAndKeepsTheLayout_data() {
    QTest::addColumn<int>("points");
    for (const int points : {9, 14, 16}) QTest::addRow("%d pt", points) << points;
}

void ScreenFitTest::fitsTheScreenAndKeepsTheLayout() {
    QFETCH(int, points);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
    {
        // Made, not yet shown, where the small screen is (at the origin): at
        // its least size there, not at the size it was drawn at, which a
        // window manager may keep.
        const vantrel::frmVantrel fresh;
        QCOMPARE(fresh.size(), fresh.minimumSize());
    }
    const Window wide = OpenWindowOn(wide_);
    const Window small = OpenWindowOn(small_);
    QCOMPARE(small->screen(), small_);

    // The window, with its frame, and its least size within the screen.
    const QRect room = small_->availableGeometry();
    const QMargins frame = small->windowHandle()->frameMargins();
    QVERIFY2(small->frameGeometry().width() <= room.width() && small->frameGeometry().height() <= room.height(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4").arg(small->frameGeometry().width())
                            .arg(small->frameGeometry().height()).arg(room.width()).arg(room.height())));
    QVERIFY(QRect(QPoint(0, 0), small->minimumSize()).marginsAdded(frame).width() <= room.width());
    QVERIFY(QRect(QPoint(0, 0), small->minimumSize()).marginsAdded(frame).height() <= room.height());

    // The controls as laid out for the font, whatever the screen.
    const QWidget* client = ScrollerOf(*small)->widget();
    QCOMPARE(client->size(), ScrollerOf(*wide)->widget()->size());
    QCOMPARE(Places(*small), Places(*wide));

    const bool fits = wide->frameGeometry().width() <= room.width() && wide->frameGeometry().height() <= room.height();
    const QScrollBar* across = ScrollerOf(*small)->horizontalScrollBar();
    const QScrollBar* down = ScrollerOf(*small)->verticalScrollBar();
    if (fits) {
        // Nothing changes: the same window, nothing to scroll.
        QCOMPARE(small->size(), wide->size());
        QCOMPARE(small->minimumSize(), wide->minimumSize());
        if (points == 9) QCOMPARE(small->size(), QSize(542, 477));
        QVERIFY(!across->isVisible() && !down->isVisible());
        return;
    }
    QVERIFY(down->isVisible() || across->isVisible());
    QVERIFY(client->height() > small->height() || client->width() > small->width());

    // Every control that takes the focus comes into view as Tab reaches it,
    // both ways round.
    const QWidget* viewport = ScrollerOf(*small)->viewport();
    // From its top left, as far as the viewport has room for it.
    const auto inView = [viewport](const QWidget* control) {
        const QRect shown(control->mapTo(viewport, QPoint(0, 0)), control->size().boundedTo(viewport->size()));
        return viewport->rect().contains(shown);
    };
    small->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(small.get()));
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(small->isAncestorOf(focused));
            QVERIFY2(inView(focused), qPrintable(focused->objectName()));
        }
    }
    // The far corner of the client area can be scrolled to.
    ScrollerOf(*small)->horizontalScrollBar()->setValue(across->maximum());
    ScrollerOf(*small)->verticalScrollBar()->setValue(down->maximum());
    QCOMPARE(client->mapTo(viewport, client->rect().bottomRight()), viewport->rect().bottomRight());
}

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"

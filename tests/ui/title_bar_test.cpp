// The title bar that the window draws where the toolkit's own would offer
// maximise: minimise and close in the desktop's icons, nothing that
// maximises, the window menu on a right-click, Alt+F4, a look for an active
// and an inactive window, a resize band and a border around it, and the
// window's controls below it.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "layout_checks.h"
#include "ui/title_bar.h"
#include "ui/window_layout.h"

class TitleBarTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offersMinimiseAndCloseOnly();
    void followsTheWindowsTitleAndWidth();
    void showsTheDesktopsIconsForMinimiseAndClose();
    void opensTheWindowMenuOnARightClick();
    void closesOnAltF4WithTheMenuOpenOrNot_data();
    void closesOnAltF4WithTheMenuOpenOrNot();
    void looksOtherWhenTheWindowIsInactive();
    void resizesFromABandOutsideTheContents();
    void standsAboveTheLayout();

private:
    std::unique_ptr<QWidget> window_;
    QWidget* bar_ = nullptr;
};

void TitleBarTest::init() {
    window_ = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                     Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window_->setWindowTitle(QStringLiteral("A window"));
    window_->resize(300, 200);
    bar_ = vantrel::title_bar::PlaceTitleBar(*window_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TitleBarTest::cleanup() { window_.reset(); }

void TitleBarTest::offersMinimiseAndCloseOnly() {
    QVERIFY(window_->windowFlags() & Qt::FramelessWindowHint);
    const auto buttons = bar_->findChildren<QToolButton*>();
    QCOMPARE(buttons.size(), 2);
    for (const QToolButton* button : buttons) QCOMPARE(button->focusPolicy(), Qt::NoFocus);

    QTest::mouseClick(bar_->findChild<QToolButton*>("cmdMinimise"), Qt::LeftButton);
    QTRY_VERIFY(window_->isMinimized());
    window_->showNormal();
    QTest::mouseClick(bar_->findChild<QToolButton*>("cmdClose"), Qt::LeftButton);
    QTRY_VERIFY(!window_->isVisible());
}

void TitleBarTest::followsTheWindowsTitleAndWidth() {
    const auto shows = [this](const QString& text) {
        const auto labels = bar_->findChildren<QLabel*>();
        return std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) { return label->text() == text; });
    };
    QVERIFY(shows(QStringLiteral("A window")));
    window_->setWindowTitle(QStringLiteral("Another title"));
    QVERIFY(shows(QStringLiteral("Another title")));
    window_->resize(500, 300);
    const int frame = vantrel::title_bar::MeasureFrameWidth(*window_);
    QTRY_COMPARE(bar_->width(), 500 - 2 * frame);
    QCOMPARE(bar_->pos(), QPoint(frame, frame));
}

// An icon theme of the test's own, of one colour for each icon.
void TitleBarTest::showsTheDesktopsIconsForMinimiseAndClose() {
    QTemporaryDir themes;
    QVERIFY(themes.isValid());
    QDir theme(themes.filePath(QStringLiteral("fixture")));
    QVERIFY(theme.mkpath(QStringLiteral("16x16/actions")));
    QFile index(theme.filePath(QStringLiteral("index.theme")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=fixture\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    const QMap<QString, QColor> colours = {{"window-minimize", Qt::red}, {"window-close", Qt::blue}};
    for (auto colour = colours.begin(); colour != colours.end(); ++colour) {
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(colour.value());
        QVERIFY(icon.save(theme.filePath(QStringLiteral("16x16/actions/%1.png").arg(colour.key()))));
    }
    const QStringList formerPaths = QIcon::themeSearchPaths();
    const QString formerTheme = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("fixture"));

    QWidget window;
    const QWidget* bar = vantrel::title_bar::PlaceTitleBar(window);
    const auto colourOf = [bar](const char* button) {
        const QImage icon = bar->findChild<QToolButton*>(button)->icon().pixmap(16, 16).toImage();
        return icon.pixelColor(8, 8);
    };
    QCOMPARE(colourOf("cmdMinimise"), QColor(Qt::red));
    QCOMPARE(colourOf("cmdClose"), QColor(Qt::blue));
    QIcon::setThemeSearchPaths(formerPaths);
    QIcon::setThemeName(formerTheme);

    // Without such a theme, the style's own.
    QWidget plain;
    for (const QToolButton* button : vantrel::title_bar::PlaceTitleBar(plain)->findChildren<QToolButton*>())
        QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
}

// The entries that the window asks a window manager for on X but maximise,
// and Move and Resize, which no menu entry can start on Wayland.
void TitleBarTest::opensTheWindowMenuOnARightClick() {
    QStringList entries;
    QTimer::singleShot(0, this, [&entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator()) entries << action->text().remove(u'&');
        menu->close();
    });
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(bar_->width() / 2, bar_->height() / 2),
                                 bar_->mapToGlobal(QPoint(bar_->width() / 2, bar_->height() / 2)));
    QApplication::sendEvent(bar_, &rightClick);
    QTRY_COMPARE(entries, QStringList({"Minimise", "Close"}));

    auto* menu = bar_->findChild<QMenu*>(QStringLiteral("windowMenu"));
    QVERIFY(menu != nullptr);
    menu->actions().constFirst()->trigger();
    QTRY_VERIFY(window_->isMinimized());
}

void TitleBarTest::closesOnAltF4WithTheMenuOpenOrNot_data() {
    QTest::addColumn<bool>("menuOpen");
    QTest::newRow("menu closed") << false;
    QTest::newRow("menu open") << true;
}

void TitleBarTest::closesOnAltF4WithTheMenuOpenOrNot() {
    QFETCH(bool, menuOpen);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QWidget* keys = window_.get();
    if (menuOpen) {
        QTest::keyClick(window_.get(), Qt::Key_Space, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        keys = QApplication::activePopupWidget();
    }
    QTest::keyClick(keys, Qt::Key_F4, Qt::AltModifier);
    QTRY_VERIFY(!window_->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

void TitleBarTest::looksOtherWhenTheWindowIsInactive() {
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    const QImage active = window_->grab().toImage();
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_VERIFY(!window_->isActiveWindow());
    const QImage inactive = window_->grab().toImage();
    // The title, and the border around the window.
    QVERIFY(active.copy(bar_->geometry()) != inactive.copy(bar_->geometry()));
    QVERIFY(active.pixelColor(0, window_->height() / 2) != inactive.pixelColor(0, window_->height() / 2));
}

// A band at least as wide as the style's window frame, its outer pixel the
// border, from which the mouse resizes the window.
void TitleBarTest::resizesFromABandOutsideTheContents() {
    const int frame = vantrel::title_bar::MeasureFrameWidth(*window_);
    QVERIFY(frame >= window_->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window_.get()));
    QVERIFY(frame >= 2);
    QCOMPARE(bar_->geometry().topLeft(), QPoint(frame, frame));

    const QImage drawn = window_->grab().toImage();
    const QColor border = drawn.pixelColor(0, window_->height() / 2);
    for (const QPoint edge : {QPoint(window_->width() - 1, 150), QPoint(150, 0), QPoint(150, window_->height() - 1)})
        QCOMPARE(drawn.pixelColor(edge), border);
    QVERIFY(drawn.pixelColor(1, window_->height() / 2) != border);

    // The cursor that shows at a point is that of the control under it.
    const auto cursorAt = [this](QPoint point) {
        QWidget* under = window_->childAt(point);
        return (under != nullptr ? under : window_.get())->cursor().shape();
    };
    const QMap<Qt::CursorShape, QPoint> shapes = {
        {Qt::SizeHorCursor, QPoint(frame - 1, window_->height() / 2)},
        {Qt::SizeVerCursor, QPoint(window_->width() / 2, window_->height() - frame)},
        {Qt::SizeFDiagCursor, QPoint(window_->width() - 1, window_->height() - 1)},
        {Qt::SizeBDiagCursor, QPoint(0, window_->height() - 1)}};
    for (auto shape = shapes.begin(); shape != shapes.end(); ++shape) {
        QTest::mouseMove(window_.get(), shape.value());
        QTRY_COMPARE(cursorAt(shape.value()), shape.key());
    }
    // Past the band, on the bar and inside the contents, the arrow again.
    for (const QPoint inside : {bar_->geometry().center(), QPoint(window_->width() / 2, window_->height() / 2)}) {
        QTest::mouseMove(window_.get(), inside);
        QCOMPARE(cursorAt(inside), Qt::ArrowCursor);
    }
}

// The controls keep their drawn places, below the bar and inside the resize
// band, and the bar and the band add to the window's least size. In the font
// they were drawn for: a larger one, such as a desktop's, scales them.
void TitleBarTest::standsAboveTheLayout() {
    QWidget window;
    window.setFont(vantrel::testing::DrawnLayoutFont());
    window.resize(300, 200);
    auto* label = new QLabel(QStringLiteral("A label"), vantrel::window_layout::MakeClientArea(window, {300, 200}));
    label->setGeometry(10, 20, 100, 30);
    vantrel::window_layout::DrawnWindow drawn = vantrel::window_layout::RecordDrawnWindow(window, {});
    drawn.titleBar = vantrel::title_bar::PlaceTitleBar(window);
    drawn.frameWidth = vantrel::title_bar::MeasureFrameWidth(window);
    vantrel::window_layout::LayOutWindow(window, drawn);
    const int frame = drawn.frameWidth;
    const int top = drawn.titleBar->height();
    QVERIFY(top > 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(QRect(label->mapTo(&window, QPoint(0, 0)), label->size()), QRect(10 + frame, 20 + top + frame, 100, 30));
    QCOMPARE(window.minimumSize(), QSize(300 + 2 * frame, 200 + top + 2 * frame));
    QCOMPARE(drawn.titleBar->geometry(), QRect(frame, frame, 300, top));
}

QTEST_MAIN(TitleBarTest)
#include "title_bar_test.moc"

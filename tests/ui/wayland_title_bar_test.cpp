// The window on a Wayland compositor that leaves its decorations to it, where
// Qt's own title bar would offer maximise: the window shows its own bar
// instead, with nothing that maximises, its controls below the bar, and it
// leaves a maximised state that the compositor gives it. Run on a headless
// weston by on_headless_weston.sh.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "box_watcher.h"
#include "layout_checks.h"
#include "ui/frm_vantrel.h"

class WaylandTitleBarTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void drawsItsOwnBarWithoutMaximise();
    void leavesAMaximisedStateAtOnce();
    void addsNoBarWhereTheToolkitDrawsNone();

private:
    std::unique_ptr<vantrel::frmVantrel> window_;
    std::unique_ptr<vantrel::testing::UnexpectedBoxGuard> unexpectedBoxes_;
};

void WaylandTitleBarTest::initTestCase() {
    QVERIFY2(QGuiApplication::platformName().startsWith("wayland"), qPrintable(QGuiApplication::platformName()));
    QApplication::setFont(vantrel::testing::DrawnLayoutFont());
}

void WaylandTitleBarTest::init() {
    unexpectedBoxes_ = std::make_unique<vantrel::testing::UnexpectedBoxGuard>();
    window_ = std::make_unique<vantrel::frmVantrel>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void WaylandTitleBarTest::cleanup() {
    window_.reset();
    vantrel::testing::EndUnexpectedBoxGuard(unexpectedBoxes_);
}

void WaylandTitleBarTest::drawsItsOwnBarWithoutMaximise() {
    if (qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION")) QSKIP("Qt draws no title bar here");
    // No frame of the toolkit's around the window.
    QCOMPARE(window_->windowHandle()->frameMargins(), QMargins());
    const auto* bar = window_->findChild<QWidget*>("titleBar");
    QVERIFY(bar != nullptr);
    QVERIFY(bar->isVisible());
    // Inside a resize band as wide as the style's window frame, at least.
    const int frame = bar->x();
    QVERIFY(frame >= window_->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window_.get()));
    QCOMPARE(bar->geometry(), QRect(frame, frame, window_->width() - 2 * frame, bar->height()));
    QStringList buttons;
    for (const QToolButton* button : bar->findChildren<QToolButton*>()) buttons << button->objectName();
    buttons.sort();
    QCOMPARE(buttons, QStringList({"cmdClose", "cmdMinimise"}));

    // The layout as drawn, below the bar.
    const auto placed = [this](const QWidget* control) {
        return QRect(control->mapTo(window_.get(), QPoint(0, 0)), control->size());
    };
    const QPoint below(frame, frame + bar->height());
    QCOMPARE(placed(window_->findChild<QPlainTextEdit*>("txtPlaintext")), QRect(QPoint(68, 8) + below, QSize(433, 89)));
    QCOMPARE(placed(window_->findChild<QLineEdit*>("txtKeyDecrypt")), QRect(QPoint(320, 340) + below, QSize(217, 19)));
    QCOMPARE(window_->minimumSize(), QSize(542 + 2 * frame, 477 + bar->height() + 2 * frame));
    QCOMPARE(window_->size(), window_->minimumSize());
}

void WaylandTitleBarTest::leavesAMaximisedStateAtOnce() {
    const QSize laidOut = window_->size();
    window_->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(!(window_->windowState() & Qt::WindowMaximized));
    QTRY_COMPARE(window_->size(), laidOut);
}

// The run that CTest makes with QT_WAYLAND_DISABLE_WINDOWDECORATION: Qt draws
// no frame, as where the compositor decorates windows itself, and the window
// leaves that alone.
void WaylandTitleBarTest::addsNoBarWhereTheToolkitDrawsNone() {
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION")) QSKIP("Qt draws its title bar here");
    QCOMPARE(window_->findChild<QWidget*>("titleBar"), nullptr);
    QVERIFY(!(window_->windowFlags() & Qt::FramelessWindowHint));
    QCOMPARE(window_->minimumSize(), QSize(542, 477));
}

// What QTEST_MAIN does, but once the verdict is out the process ends without
// Qt's own teardown: there Qt 6.4's Wayland client can hang for ever under
// load. Its event thread may quit while a read that the main thread prepared
// for it is still pending, and its frame thread then waits for that read.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    WaylandTitleBarTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    const int failures = QTest::qExec(&test, argc, argv);
    std::fflush(nullptr);
    std::_Exit(failures);
}

#include "wayland_title_bar_test.moc"

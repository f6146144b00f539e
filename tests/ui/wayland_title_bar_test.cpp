// The window on a Wayland compositor that leaves its decorations to it, where
// Qt's own title bar would offer maximise: the window shows its own bar
// instead, with nothing that maximises, its controls below the bar, and it
// leaves a maximised state that the compositor gives it. Run on a headless
// weston by on_headless_weston.sh.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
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
    // No frame of the toolkit's around the window.
    QCOMPARE(window_->windowHandle()->frameMargins(), QMargins());
    const auto* bar = window_->findChild<QWidget*>("titleBar");
    QVERIFY(bar != nullptr);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->geometry(), QRect(0, 0, window_->width(), bar->height()));
    QStringList buttons;
    for (const QToolButton* button : bar->findChildren<QToolButton*>()) buttons << button->objectName();
    buttons.sort();
    QCOMPARE(buttons, QStringList({"cmdClose", "cmdMinimise"}));

    // The layout as drawn, below the bar.
    const auto placed = [this](const QWidget* control) {
        return QRect(control->mapTo(window_.get(), QPoint(0, 0)), control->size());
    };
    QCOMPARE(placed(window_->findChild<QPlainTextEdit*>("txtPlaintext")), QRect(68, 8 + bar->height(), 433, 89));
    QCOMPARE(placed(window_->findChild<QLineEdit*>("txtKeyDecrypt")), QRect(320, 340 + bar->height(), 217, 19));
    QCOMPARE(window_->minimumSize(), QSize(542, 477 + bar->height()));
    QCOMPARE(window_->size(), window_->minimumSize());
}

void WaylandTitleBarTest::leavesAMaximisedStateAtOnce() {
    const QSize laidOut = window_->size();
    window_->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(!(window_->windowState() & Qt::WindowMaximized));
    QTRY_COMPARE(window_->size(), laidOut);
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

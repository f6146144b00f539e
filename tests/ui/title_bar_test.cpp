// The title bar that the window draws where the toolkit's own would offer
// maximise: minimise and close, nothing that maximises, and the window's
// controls below it.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "ui/title_bar.h"
#include "ui/window_layout.h"

class TitleBarTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offersMinimiseAndCloseOnly();
    void followsTheWindowsTitleAndWidth();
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
    bar_ = vantrel::basTitleBar::PlaceTitleBar(*window_);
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
    QTRY_COMPARE(bar_->width(), 500);
    QCOMPARE(bar_->pos(), QPoint(0, 0));
}

// The controls keep their drawn places, below the bar, and the bar adds its
// height to the window's least size.
void TitleBarTest::standsAboveTheLayout() {
    QWidget window;
    window.resize(300, 200);
    auto* label = new QLabel(QStringLiteral("A label"), vantrel::basWindowLayout::MakeClientArea(window, {300, 200}));
    label->setGeometry(10, 20, 100, 30);
    vantrel::basWindowLayout::DrawnWindow drawn = vantrel::basWindowLayout::RecordDrawnWindow(window, {});
    drawn.titleBar = vantrel::basTitleBar::PlaceTitleBar(window);
    vantrel::basWindowLayout::LayOutWindow(window, drawn);
    const int top = drawn.titleBar->height();
    QVERIFY(top > 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(QRect(label->mapTo(&window, QPoint(0, 0)), label->size()), QRect(10, 20 + top, 100, 30));
    QCOMPARE(window.minimumSize(), QSize(300, 200 + top));
    QCOMPARE(drawn.titleBar->geometry(), QRect(0, 0, 300, top));
}

QTEST_MAIN(TitleBarTest)
#include "title_bar_test.moc"

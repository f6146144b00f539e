#include "ui/title_bar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

namespace vantrel::basTitleBar {
namespace {

// How far in from the window's edge a press resizes the window; the
// controls keep further in than that at every scale.
constexpr int kResizeBorder = 3;

Qt::Edges EdgesAt(const QWidget& window, QPoint position) {
    Qt::Edges edges;
    if (position.x() < kResizeBorder) edges |= Qt::LeftEdge;
    if (position.x() >= window.width() - kResizeBorder) edges |= Qt::RightEdge;
    if (position.y() < kResizeBorder) edges |= Qt::TopEdge;
    if (position.y() >= window.height() - kResizeBorder) edges |= Qt::BottomEdge;
    return edges;
}

Qt::CursorShape CursorFor(Qt::Edges edges) {
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        return Qt::SizeBDiagCursor;
    if (edges & (Qt::LeftEdge | Qt::RightEdge)) return Qt::SizeHorCursor;
    return Qt::SizeVerCursor;
}

QToolButton* MakeButton(QWidget* bar, const char* name, QStyle::StandardPixmap icon, const QString& label) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(bar->style()->standardIcon(icon, nullptr, bar));
    button->setAutoRaise(true);
    // Out of the Tab order, as the toolkit's own title bar is.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(label);
    button->setAccessibleName(label);
    return button;
}

class TitleBar final : public QWidget {
public:
    explicit TitleBar(QWidget& window) : QWidget(&window), window_(window) {
        setObjectName(QStringLiteral("titleBar"));
        setAutoFillBackground(true);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(6, 2, 2, 2);
        icon_ = new QLabel(this);
        title_ = new QLabel(this);
        title_->setAlignment(Qt::AlignCenter);
        title_->setTextFormat(Qt::PlainText);
        auto* minimise = MakeButton(this, "cmdMinimise", QStyle::SP_TitleBarMinButton,
                                    QCoreApplication::translate("vantrel::basTitleBar", "Minimise"));
        auto* close = MakeButton(this, "cmdClose", QStyle::SP_TitleBarCloseButton,
                                 QCoreApplication::translate("vantrel::basTitleBar", "Close"));
        row->addWidget(icon_);
        row->addWidget(title_, 1);
        row->addWidget(minimise);
        row->addWidget(close);
        connect(minimise, &QToolButton::clicked, &window_, &QWidget::showMinimized);
        connect(close, &QToolButton::clicked, &window_, &QWidget::close);
        ShowTitle();
        window_.setMouseTracking(true);
        window_.installEventFilter(this);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && window_.windowHandle() != nullptr)
            window_.windowHandle()->startSystemMove();
        event->accept();
    }

    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }

    // Follows the window's title, icon and width, and resizes the window
    // from its edges.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return QWidget::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
            ShowTitle();
            break;
        case QEvent::Resize:
            setGeometry(0, 0, window_.width(), height());
            break;
        case QEvent::MouseMove: {
            const Qt::Edges edges = EdgesAt(window_, static_cast<QMouseEvent*>(event)->position().toPoint());
            if (edges)
                window_.setCursor(CursorFor(edges));
            else
                window_.unsetCursor();
            break;
        }
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            const Qt::Edges edges = EdgesAt(window_, press->position().toPoint());
            if (press->button() == Qt::LeftButton && edges && window_.windowHandle() != nullptr) {
                window_.windowHandle()->startSystemResize(edges);
                return true;
            }
            break;
        }
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    void ShowTitle() {
        const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        icon_->setPixmap(window_.windowIcon().pixmap(side, side));
        title_->setText(window_.windowTitle());
    }

    QWidget& window_;
    QLabel* icon_;
    QLabel* title_;
};

}  // namespace

bool ToolkitDrawsTitleBar(const QWidget& window) {
    // The only frame that Qt reports on Wayland is the one it draws itself.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
           window.windowHandle() != nullptr && window.windowHandle()->frameMargins().top() > 0;
}

QWidget* PlaceTitleBar(QWidget& window) {
    // The title bar hints would outweigh the frameless one; the window's own
    // bar now has what they asked for.
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    auto* bar = new TitleBar(window);
    bar->setGeometry(0, 0, window.width(), bar->sizeHint().height());
    return bar;
}

}  // namespace vantrel::basTitleBar

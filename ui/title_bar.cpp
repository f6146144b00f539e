#include "ui/title_bar.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "ui/graphical_session.h"

namespace vantrel::title_bar {
namespace {

// The least resize band, where a style's window frame is thinner: wide
// enough to take with the mouse.
constexpr int kLeastFrameWidth = 4;

// Near a corner, a press on either of its edges takes both, so that the
// corner is easy to take with the mouse.
int CornerLength(int frame) { return std::max(4 * frame, 16); }

Qt::Edges EdgesAt(const QWidget& area, QPoint position, int frame) {
    const QRect contents = area.rect().marginsRemoved(QMargins(frame, frame, frame, frame));
    if (contents.contains(position)) return {};
    const int corner = CornerLength(frame);
    Qt::Edges edges;
    if (position.x() < corner) edges |= Qt::LeftEdge;
    if (position.x() >= area.width() - corner) edges |= Qt::RightEdge;
    if (position.y() < corner) edges |= Qt::TopEdge;
    if (position.y() >= area.height() - corner) edges |= Qt::BottomEdge;
    // Along an edge, away from the corners, that edge alone.
    if (position.x() >= frame && position.x() < area.width() - frame) edges &= ~(Qt::LeftEdge | Qt::RightEdge);
    if (position.y() >= frame && position.y() < area.height() - frame) edges &= ~(Qt::TopEdge | Qt::BottomEdge);
    if (!edges) {
        if (position.x() < frame) edges = Qt::LeftEdge;
        if (position.x() >= area.width() - frame) edges = Qt::RightEdge;
    }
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

// The title bar's texts in the window's language, under a context that
// Qt's translation tools see.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(vantrel::title_bar)
};

// The desktop's own icon where its icon theme has one, else the style's.
QToolButton* MakeButton(QWidget* bar, const char* name, const QString& themeIcon, QStyle::StandardPixmap styleIcon,
                        const QString& label) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon::fromTheme(themeIcon, bar->style()->standardIcon(styleIcon, nullptr, bar)));
    const int side = bar->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, bar);
    button->setIconSize(QSize(side, side));
    button->setAutoRaise(true);
    // Out of the Tab order, as the toolkit's own title bar is.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(label);
    button->setAccessibleName(label);
    return button;
}

// The band around the contents that resizes the window, edged by its
// border: a child as large as the window, below every other, so that it
// has the pointer, and shows its resize cursor, only where the band shows.
class ResizeBand final : public QWidget {
public:
    ResizeBand(QWidget& window, int frame) : QWidget(&window), window_(window), frame_(frame) {
        setObjectName(QStringLiteral("resizeBand"));
        setMouseTracking(true);
        setGeometry(window.rect());
        lower();
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        const Qt::Edges edges = EdgesAt(*this, event->position().toPoint(), frame_);
        if (edges)
            setCursor(CursorFor(edges));
        else
            unsetCursor();
    }

    void mousePressEvent(QMouseEvent* event) override {
        const Qt::Edges edges = EdgesAt(*this, event->position().toPoint(), frame_);
        if (event->button() == Qt::LeftButton && edges && window_.windowHandle() != nullptr)
            window_.windowHandle()->startSystemResize(edges);
        event->accept();
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(window_.isActiveWindow() ? palette().color(QPalette::Active, QPalette::Highlight)
                                                : palette().color(QPalette::Inactive, QPalette::Mid));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QWidget& window_;
    const int frame_;
};

class TitleBar final : public QWidget {
public:
    TitleBar(QWidget& window, int frame)
        : QWidget(&window), window_(window), frame_(frame), band_(new ResizeBand(window, frame)) {
        setObjectName(QStringLiteral("titleBar"));
        setAutoFillBackground(true);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(6, 2, 2, 2);
        icon_ = new QLabel(this);
        title_ = new QLabel(this);
        title_->setAlignment(Qt::AlignCenter);
        title_->setTextFormat(Qt::PlainText);
        auto* minimise = MakeButton(this, "cmdMinimise", QStringLiteral("window-minimize"),
                                    QStyle::SP_TitleBarMinButton, Texts::tr("Minimise"));
        auto* close = MakeButton(this, "cmdClose", QStringLiteral("window-close"), QStyle::SP_TitleBarCloseButton,
                                 Texts::tr("Close"));
        row->addWidget(icon_);
        row->addWidget(title_, 1);
        row->addWidget(minimise);
        row->addWidget(close);
        connect(minimise, &QToolButton::clicked, &window_, &QWidget::showMinimized);
        connect(close, &QToolButton::clicked, &window_, &QWidget::close);
        MakeWindowMenu();
        ShowTitle();
        ShowActivation();
        window_.installEventFilter(this);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && window_.windowHandle() != nullptr)
            window_.windowHandle()->startSystemMove();
        event->accept();
    }

    // The window menu, as a desktop's title bar opens it.
    void contextMenuEvent(QContextMenuEvent* event) override {
        menu_->popup(event->globalPos());
        event->accept();
    }

    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }

    // Follows the window's title, icon, size and activation.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) return QWidget::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
            ShowTitle();
            break;
        case QEvent::Resize:
            setGeometry(frame_, frame_, window_.width() - 2 * frame_, height());
            band_->setGeometry(window_.rect());
            break;
        case QEvent::ActivationChange:
        case QEvent::PaletteChange:
            ShowActivation();
            band_->update();
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // What the window asks of a window manager's menu: no maximise. Nor
    // Move and Resize: an xdg-shell compositor moves or resizes a window
    // only while a button is held, which a menu entry or a key cannot give;
    // the bar and the band do both with the mouse.
    void MakeWindowMenu() {
        menu_ = new QMenu(this);
        menu_->setObjectName(QStringLiteral("windowMenu"));
        menu_->addAction(Texts::tr("Mi&nimise"), &window_, &QWidget::showMinimized);
        menu_->addSeparator();
        QAction* close = menu_->addAction(Texts::tr("&Close"), &window_, &QWidget::close);
        close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
        // Alt+F4 closes the window with the menu closed too.
        window_.addAction(close);
        // Alt+Space opens it from the keyboard, below the window's icon.
        auto* open = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), &window_);
        connect(open, &QShortcut::activated, this, [this] { menu_->popup(mapToGlobal(QPoint(0, height()))); });
    }

    // The active window's title in bold in the text colour, an inactive one's
    // greyed, as the desktop's own title bars tell them apart.
    void ShowActivation() {
        const bool active = window_.isActiveWindow();
        QFont font = title_->font();
        font.setBold(active);
        title_->setFont(font);
        QPalette colours = title_->palette();
        colours.setColor(QPalette::WindowText,
                         window_.palette().color(active ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        title_->setPalette(colours);
        icon_->setEnabled(active);
    }

    void ShowTitle() {
        const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
        icon_->setPixmap(window_.windowIcon().pixmap(side, side));
        title_->setText(window_.windowTitle());
    }

    QWidget& window_;
    const int frame_;
    ResizeBand* band_;
    QLabel* icon_;
    QLabel* title_;
    QMenu* menu_ = nullptr;
};

}  // namespace

bool ToolkitDrawsTitleBar(const QWidget& window) {
    // The only frame that Qt reports on Wayland is the one it draws itself.
    return graphical_session::RunsOnWayland() && window.windowHandle() != nullptr && window.windowHandle()->frameMargins().top() > 0;
}

int MeasureFrameWidth(const QWidget& window) {
    return std::max(kLeastFrameWidth, window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window));
}

QWidget* PlaceTitleBar(QWidget& window) {
    // The title bar hints would outweigh the frameless one; the window's own
    // bar now has what they asked for.
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    const int frame = MeasureFrameWidth(window);
    auto* bar = new TitleBar(window, frame);
    bar->setGeometry(frame, frame, window.width() - 2 * frame, bar->sizeHint().height());
    return bar;
}

}  // namespace vantrel::title_bar

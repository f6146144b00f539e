#include "ui/window_layout.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/caption_fit.h"
#include "ui/graphical_session.h"

namespace vantrel::window_layout {
namespace {

// The controls were drawn for a font whose letters average at most 7.5
// pixels across and whose lines are 14 high: DejaVu Sans at 9 points, 96
// dots per inch.
constexpr double kDrawnLetterWidth = 7.5;
constexpr double kDrawnLineHeight = 14;
constexpr double kSmallestHexPoints = 7.0;
constexpr double kHexPointStep = 0.25;
constexpr int kHexDigits = 32;
// A line box keeps this much room on each side of its text, and one pixel
// for the cursor after it; text any wider scrolls. A plain style's frame
// takes one pixel more on each side.
constexpr int kLineBoxTextMargin = 2;
constexpr int kCursorWidth = 1;
constexpr int kPlainFrameWidth = 1;

// By how much the layout is scaled across and down: as dialog units scale a
// dialog, by the font's average letter width and its line height, each
// against the font it was drawn for. A smaller font leaves it as drawn.
struct LayoutScale {
    double across = 1;
    double down = 1;
};

LayoutScale MeasureScale(const QFont& font) {
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const QFontMetricsF metrics(font);
    return {std::max(1.0, metrics.horizontalAdvance(letters) / static_cast<double>(letters.size()) / kDrawnLetterWidth),
            std::max(1.0, metrics.height() / kDrawnLineHeight)};
}

// The edges are scaled, not the sizes, so that controls that touch as drawn
// touch and do not overlap once scaled.
QRect Scale(const QRect& drawn, LayoutScale scale) {
    const auto at = [](int edge, double by) { return static_cast<int>(std::lround(edge * by)); };
    return QRect(QPoint(at(drawn.left(), scale.across), at(drawn.top(), scale.down)),
                 QPoint(at(drawn.left() + drawn.width(), scale.across) - 1,
                        at(drawn.top() + drawn.height(), scale.down) - 1));
}

QSize Scale(QSize drawn, LayoutScale scale) { return Scale(QRect(QPoint(0, 0), drawn), scale).size(); }

const QString kHexDigitSet = QStringLiteral("0123456789abcdef");

// Whether the 16 digits have one advance, so that the digits of the key and
// the IV stand in columns. Measured: a font's fixed-pitch flag is missing
// from some that are (fontconfig lists no spacing for Noto Sans Mono).
bool HasEvenDigits(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal first = metrics.horizontalAdvance(kHexDigitSet.front());
    return std::all_of(kHexDigitSet.begin(), kHexDigitSet.end(),
                       [&metrics, first](QChar digit) { return metrics.horizontalAdvance(digit) == first; });
}

// The desktop's fixed font; where its digits are uneven, fontconfig's
// monospace; where those are uneven too, the desktop's all the same.
QFont ChooseHexFamily(double points) {
    QFont desktops = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QFont monospace = desktops;
    monospace.setFamilies({QStringLiteral("monospace")});
    monospace.setStyleHint(QFont::TypeWriter);
    for (QFont* font : {&desktops, &monospace}) {
        font->setPointSizeF(points);
        if (HasEvenDigits(*font)) return *font;
    }
    return desktops;
}

struct HexFont {
    QFont font;
    int digits;  // the width of 32 digits
};

// From the window's font size down to the smallest, largest first.
std::vector<HexFont> ListHexFonts(const QFont& windowFont) {
    const double largest = std::max(QFontInfo(windowFont).pointSizeF(), kSmallestHexPoints);
    const QFont family = ChooseHexFamily(largest);
    std::vector<double> sizes;
    for (double points = largest; points > kSmallestHexPoints; points -= kHexPointStep) sizes.push_back(points);
    sizes.push_back(kSmallestHexPoints);

    std::vector<HexFont> fonts;
    for (const double points : sizes) {
        QFont font = family;
        font.setPointSizeF(points);
        const QFontMetricsF metrics(font);
        double widest = 0;
        for (const QChar digit : kHexDigitSet)
            widest = std::max(widest, metrics.horizontalAdvance(QString(kHexDigits, digit)));
        fonts.push_back({font, static_cast<int>(std::ceil(widest))});
    }
    return fonts;
}

// Gives each box the largest of the fonts whose digits fit it as a plain
// style frames it, and widens the box as far as its own style needs around
// them: a style's padding widens the box, it does not shrink the digits.
void FitHexFonts(const QList<QLineEdit*>& boxes, const std::vector<HexFont>& fonts, QSize& clientArea) {
    constexpr int kAroundDigits = kCursorWidth + 2 * kLineBoxTextMargin;
    for (QLineEdit* box : boxes) {
        const auto fitting = std::find_if(fonts.begin(), fonts.end(), [box](const HexFont& font) {
            return font.digits + kAroundDigits + 2 * kPlainFrameWidth <= box->width();
        });
        const HexFont& chosen = fitting != fonts.end() ? *fitting : fonts.back();
        if (box->font() != chosen.font) box->setFont(chosen.font);
        const int frame = box->width() - caption_fit::MeasureTextRoom(*box).width();
        caption_fit::GrowControl(*box, QSize(chosen.digits + kAroundDigits + frame, box->height()), clientArea);
    }
}

// The option buttons of a frame stand at one pitch, the drawn one scaled and
// rounded to whole pixels, so that the gaps between them are equal; the
// rounding is shared out so that none is more than a pixel from its scaled
// place.
void SpaceOptionsEvenly(const QList<DrawnControl>& controls, double scale) {
    QMap<QWidget*, QList<DrawnControl>> byFrame;
    for (const DrawnControl& placed : controls)
        if (qobject_cast<QRadioButton*>(placed.control) != nullptr)
            byFrame[placed.control->parentWidget()].push_back(placed);
    for (QList<DrawnControl>& options : byFrame) {
        if (options.size() < 2) continue;
        std::sort(options.begin(), options.end(), [](const DrawnControl& a, const DrawnControl& b) {
            return a.geometry.top() < b.geometry.top();
        });
        const auto spaces = static_cast<double>(options.size() - 1);
        const double pitch = (options.back().geometry.top() - options.front().geometry.top()) / spaces * scale;
        const long whole = std::lround(pitch);
        const long first =
            std::lround(options.front().geometry.top() * scale - spaces / 2 * (static_cast<double>(whole) - pitch));
        for (qsizetype i = 0; i < options.size(); ++i) {
            QRect geometry = options[i].control->geometry();
            geometry.moveTop(static_cast<int>(first + i * whole));
            options[i].control->setGeometry(geometry);
        }
    }
}

// Where the compositor tells the window nothing of its panels, its screen's
// available area is the whole screen: the window leaves room for a panel as
// tall as the desktops' usual ones (GNOME's and weston's are 32 pixels,
// Plasma's 44), so that its foot stays on the screen wherever it is placed.
constexpr int kPanelRoom = 48;

// The room that the window's screen has for the window inside its frame.
QSize MeasureScreenRoom(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QWindow* handle = window.windowHandle();
    const QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
    QSize room = screen->availableGeometry().size().shrunkBy(frame);
    if (graphical_session::RunsOnWayland() && screen->availableGeometry() == screen->geometry())
        room.rheight() -= kPanelRoom;
    return room;
}

QWidget& ClientArea(const DrawnWindow& drawn) { return *drawn.scroller->widget(); }

int TitleBarHeight(const DrawnWindow& drawn) {
    return drawn.titleBar != nullptr ? drawn.titleBar->sizeHint().height() : 0;
}

// The laid-out client area and the title bar, as far as the room allows; a
// client area that scrolls one way has room for that scroll bar the other way
// too, so that it need not scroll both.
QSize MeasureLeastSize(const QWidget& window, const DrawnWindow& drawn) {
    const QSize full =
        ClientArea(drawn).size() + QSize(0, TitleBarHeight(drawn)) + 2 * QSize(drawn.frameWidth, drawn.frameWidth);
    const QSize room = MeasureScreenRoom(window);
    const int bar = drawn.scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, drawn.scroller);
    QSize least = full;
    if (full.height() > room.height()) least.rwidth() += bar;
    if (full.width() > room.width()) least.rheight() += bar;
    return least.boundedTo(room);
}

// One resize only, and before the least size grows: a window system may
// answer each resize later, and an answer to a growth that the new least
// size forced could come after the wanted size and win. A window not laid
// out before has no size of the user's to keep.
void SetLeastSize(QWidget& window, QSize least) {
    const QSize formerLeast = window.minimumSize();
    if (least == formerLeast) return;
    const bool atLeast = formerLeast.isEmpty() || window.size() == formerLeast;
    const QSize wanted = atLeast ? least : window.size().expandedTo(least);
    window.setMinimumSize(least.boundedTo(formerLeast));
    window.resize(wanted);
    window.setMinimumSize(least);
}

}  // namespace

// Tab in a scroll area brings the new focus's text cursor into view, with a
// margin that may push the rest of a box out; the client area shows the
// whole box instead, on every change of focus.
class ClientScroller final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

QWidget* MakeClientArea(QWidget& window, QSize drawn) {
    auto* scroller = new ClientScroller(&window);
    scroller->setObjectName(QStringLiteral("clientScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    // Neither the area nor its scroll bars take a place in the Tab order.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setGeometry(QRect(QPoint(0, 0), drawn));
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("clientArea"));
    client->resize(drawn);
    scroller->setWidget(client);
    // The area's own background shows the window's.
    scroller->viewport()->setAutoFillBackground(false);
    client->setAutoFillBackground(false);
    // The whole of the control that takes the focus, from its top left as far
    // as it fits, not only its text cursor, which is all that
    // ensureWidgetVisible shows of a box.
    QObject::connect(qApp, &QApplication::focusChanged, scroller, [scroller, client](QWidget*, QWidget* now) {
        if (now == nullptr || !client->isAncestorOf(now)) return;
        const QRect shown(now->mapTo(client, QPoint(0, 0)), now->size().boundedTo(scroller->viewport()->size()));
        // Its far corner, then its near one, which wins where they conflict.
        scroller->ensureVisible(shown.left() + shown.width(), shown.top() + shown.height(), 0, 0);
        scroller->ensureVisible(shown.left(), shown.top(), 0, 0);
    });
    return client;
}

DrawnWindow RecordDrawnWindow(QWidget& window, QList<QLineEdit*> hexBoxes) {
    DrawnWindow drawn;
    drawn.scroller = window.findChild<QScrollArea*>(QStringLiteral("clientScroller"), Qt::FindDirectChildrenOnly);
    QWidget& client = ClientArea(drawn);
    drawn.clientArea = client.size();
    drawn.hexBoxes = std::move(hexBoxes);
    const auto record = [&drawn](const QWidget& container) {
        for (QWidget* control : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!control->isWindow()) drawn.controls.push_back({control, control->geometry()});
    };
    record(client);
    for (QGroupBox* frame : client.findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) record(*frame);
    return drawn;
}

void LayOutWindow(QWidget& window, const DrawnWindow& drawn) {
    // A style sets some of its sizes, such as a box's text margins, only as
    // it polishes the control, which is otherwise when the window is shown.
    QList<QWidget*> controls;
    for (const DrawnControl& placed : drawn.controls) {
        placed.control->ensurePolished();
        controls.push_back(placed.control);
    }
    const LayoutScale scale = MeasureScale(window.font());
    for (const DrawnControl& placed : drawn.controls) placed.control->setGeometry(Scale(placed.geometry, scale));
    SpaceOptionsEvenly(drawn.controls, scale.down);
    QSize clientArea = Scale(drawn.clientArea, scale);
    FitHexFonts(drawn.hexBoxes, ListHexFonts(window.font()), clientArea);
    caption_fit::FitCaptions(controls, clientArea);

    ClientArea(drawn).resize(clientArea);
    SetLeastSize(window, MeasureLeastSize(window, drawn));
    PlaceClientArea(window, drawn);
}

void FitToScreen(QWidget& window, const DrawnWindow& drawn) { SetLeastSize(window, MeasureLeastSize(window, drawn)); }

void PlaceClientArea(QWidget& window, const DrawnWindow& drawn) {
    const int frame = drawn.frameWidth;
    const QRect inside = window.rect().marginsRemoved(QMargins(frame, frame, frame, frame));
    const int bar = TitleBarHeight(drawn);
    if (drawn.titleBar != nullptr) drawn.titleBar->setGeometry(inside.left(), inside.top(), inside.width(), bar);
    drawn.scroller->setGeometry(inside.adjusted(0, bar, 0, 0));
}

void LeaveMaximisedState(QWidget& window) {
    if (!(window.windowState() & Qt::WindowMaximized)) return;
    // Not from within the window manager's own change of state.
    QMetaObject::invokeMethod(
        &window, [&window] { window.setWindowState(window.windowState() & ~Qt::WindowMaximized); },
        Qt::QueuedConnection);
}

}  // namespace vantrel::window_layout

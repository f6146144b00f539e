#include "ui/window_layout.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/caption_fit.h"

namespace vantrel::basWindowLayout {
namespace {

// Fine enough that the client area grows by a few pixels a step; the
// largest factor is where a layout stops, fit or not.
constexpr double kScaleStep = 1.0 / 100;
constexpr double kLargestScale = 4.0;
constexpr double kSmallestHexPoints = 7.0;
constexpr double kHexPointStep = 0.25;
constexpr int kHexDigits = 32;
// A line box keeps this much room on each side of its text, and one pixel
// for the cursor after it; text any wider scrolls.
constexpr int kLineBoxTextMargin = 2;
constexpr int kCursorWidth = 1;

// The edges are scaled, not the sizes, so that controls that touch as drawn
// touch and do not overlap once scaled.
QRect Scale(const QRect& drawn, double scale) {
    const auto at = [scale](int edge) { return static_cast<int>(std::lround(edge * scale)); };
    return QRect(QPoint(at(drawn.left()), at(drawn.top())),
                 QPoint(at(drawn.left() + drawn.width()) - 1, at(drawn.top() + drawn.height()) - 1));
}

QSize Scale(QSize drawn, double scale) { return Scale(QRect(QPoint(0, 0), drawn), scale).size(); }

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
    QSize text;  // what 32 digits need, cursor included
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
        fonts.push_back({font, QSize(static_cast<int>(std::ceil(widest)) + kCursorWidth + 2 * kLineBoxTextMargin,
                                     static_cast<int>(std::ceil(metrics.height())))});
    }
    return fonts;
}

// Gives each box the largest of the fonts in which its digits fit; says
// whether every box has one.
bool FitHexFonts(const QList<QLineEdit*>& boxes, const std::vector<HexFont>& fonts) {
    bool allFit = true;
    for (QLineEdit* box : boxes) {
        const QSize room = basCaptionFit::MeasureTextRoom(*box);
        const auto fitting = std::find_if(fonts.begin(), fonts.end(), [room](const HexFont& font) {
            return font.text.width() <= room.width() && font.text.height() <= room.height();
        });
        allFit = allFit && fitting != fonts.end();
        const QFont& chosen = fitting != fonts.end() ? fitting->font : fonts.back().font;
        if (box->font() != chosen) box->setFont(chosen);
    }
    return allFit;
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

bool ShowsEveryCaption(const QList<QWidget*>& controls) {
    return std::all_of(controls.begin(), controls.end(),
                       [](const QWidget* control) { return basCaptionFit::ShowsWhole(*control); });
}

}  // namespace

DrawnWindow RecordDrawnWindow(QWidget& window, QList<QLineEdit*> hexBoxes) {
    DrawnWindow drawn{window.size(), {}, std::move(hexBoxes)};
    const auto record = [&drawn](const QWidget& container) {
        for (QWidget* control : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!control->isWindow()) drawn.controls.push_back({control, control->geometry()});
    };
    record(window);
    for (QGroupBox* frame : window.findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) record(*frame);
    return drawn;
}

double LayOutWindow(QWidget& window, const DrawnWindow& drawn) {
    QList<QWidget*> controls;
    for (const DrawnControl& placed : drawn.controls) controls.push_back(placed.control);
    const std::vector<HexFont> hexFonts = ListHexFonts(window.font());

    // A title bar of the program's own goes above the layout as drawn.
    const int top = drawn.titleBar != nullptr ? drawn.titleBar->sizeHint().height() : 0;
    const auto place = [&window, top](const DrawnControl& placed, double scale) {
        const QRect scaled = Scale(placed.geometry, scale);
        placed.control->setGeometry(placed.control->parentWidget() == &window ? scaled.translated(0, top) : scaled);
    };

    double scale = 1;
    QSize clientArea = drawn.clientArea + QSize(0, top);
    for (int step = 1;; ++step) {
        for (const DrawnControl& placed : drawn.controls) place(placed, scale);
        SpaceOptionsEvenly(drawn.controls, scale);
        const bool keysWhole = FitHexFonts(drawn.hexBoxes, hexFonts);
        basCaptionFit::FitCaptions(controls, clientArea);
        if ((keysWhole && ShowsEveryCaption(controls)) || scale >= kLargestScale) break;
        scale = 1 + step * kScaleStep;
        clientArea = Scale(drawn.clientArea, scale) + QSize(0, top);
    }

    const QSize formerLeast = window.minimumSize();
    window.setMinimumSize(clientArea);
    window.resize(window.size() == formerLeast ? clientArea : window.size().expandedTo(clientArea));
    if (drawn.titleBar != nullptr) drawn.titleBar->setGeometry(0, 0, window.width(), top);
    return scale;
}

void LeaveMaximisedState(QWidget& window) {
    if (!(window.windowState() & Qt::WindowMaximized)) return;
    // Not from within the window manager's own change of state.
    QMetaObject::invokeMethod(
        &window, [&window] { window.setWindowState(window.windowState() & ~Qt::WindowMaximized); },
        Qt::QueuedConnection);
}

}  // namespace vantrel::basWindowLayout

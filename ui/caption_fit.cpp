#include "ui/caption_fit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <algorithm>
#include <limits>

namespace vantrel::caption_fit {
namespace {

// A control's place along one axis: from its near edge to just past its far one.
struct Span {
    int from;
    int to;
};

Span SpanOf(const QRect& place, Qt::Orientation axis) {
    return axis == Qt::Horizontal ? Span{place.left(), place.left() + place.width()}
                                  : Span{place.top(), place.top() + place.height()};
}

QRect WithSpan(const QRect& place, Qt::Orientation axis, Span span) {
    return axis == Qt::Horizontal ? QRect(span.from, place.top(), span.to - span.from, place.height())
                                  : QRect(place.left(), span.from, place.width(), span.to - span.from);
}

Qt::Orientation Across(Qt::Orientation axis) { return axis == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal; }

int Along(QSize size, Qt::Orientation axis) { return axis == Qt::Horizontal ? size.width() : size.height(); }

bool InFrame(const QWidget& control) { return qobject_cast<const QGroupBox*>(control.parentWidget()) != nullptr; }

QList<QWidget*> ControlsOf(const QWidget& container) {
    QList<QWidget*> controls = container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    controls.removeIf([](const QWidget* control) { return control->isWindow(); });
    return controls;
}

// What a box or a button that grows leaves before a label ahead of it, so
// that it does not run into the caption.
constexpr int kGapBeforeCaption = 3;

// How far the control's far edge can move along the axis before it meets a
// control that stands beside it, or the client area's edge. A frame's
// contents meet no edge: the frame grows around them.
int MeasureFreeRoom(const QWidget& control, Qt::Orientation axis, QSize clientArea) {
    const Span along = SpanOf(control.geometry(), axis);
    const Span across = SpanOf(control.geometry(), Across(axis));
    int free = InFrame(control) ? std::numeric_limits<int>::max() : Along(clientArea, axis) - along.to;
    for (const QWidget* sibling : ControlsOf(*control.parentWidget())) {
        const Span beside = SpanOf(sibling->geometry(), Across(axis));
        const Span ahead = SpanOf(sibling->geometry(), axis);
        const bool caption = qobject_cast<const QLabel*>(sibling) && !qobject_cast<const QLabel*>(&control);
        if (sibling != &control && beside.from < across.to && across.from < beside.to && ahead.from >= along.to)
            free = std::min(free, ahead.from - along.to - (caption ? kGapBeforeCaption : 0));
    }
    return std::max(free, 0);
}

// Moves every edge of the container's controls that lies at or past cut
// further along by `by`: the controls past the cut move, and those that
// stand across it or end at it grow.
void WidenAt(QWidget& container, Qt::Orientation axis, int cut, int by) {
    for (QWidget* control : ControlsOf(container)) {
        Span span = SpanOf(control->geometry(), axis);
        if (span.from >= cut) span.from += by;
        if (span.to >= cut) span.to += by;
        control->setGeometry(WithSpan(control->geometry(), axis, span));
    }
}

int TextFlags(const QLabel& label) { return int(label.alignment()) | Qt::TextWordWrap; }

// The size of the label's caption laid out at the given width, the way the
// label draws it: wrapped at word boundaries, a word too long for the width
// standing out past it.
QSize CaptionSize(const QLabel& label, int width) {
    return label.fontMetrics().boundingRect(QRect(0, 0, width, 0), TextFlags(label), label.text()).size();
}

bool LabelShowsWhole(const QLabel& label) {
    const QSize room = label.contentsRect().size();
    const QSize caption = CaptionSize(label, room.width());
    return caption.width() <= room.width() && caption.height() <= room.height();
}

// On one line where the free room beside it allows; else wrapped within its
// width, widened to its widest word (laid out one word to a line, the
// caption is as wide as that word), and as high as its lines.
void FitLabel(QLabel& label, QSize& clientArea) {
    if (LabelShowsWhole(label)) return;
    const QSize frame = label.size() - label.contentsRect().size();
    const QSize oneLine = label.fontMetrics().size(Qt::TextSingleLine, label.text()) + frame;
    const QSize more = oneLine - label.size();
    if (more.width() <= MeasureFreeRoom(label, Qt::Horizontal, clientArea) &&
        more.height() <= MeasureFreeRoom(label, Qt::Vertical, clientArea)) {
        GrowControl(label, oneLine, clientArea);
        return;
    }
    const int width = std::max(label.contentsRect().width(), CaptionSize(label, 1).width());
    GrowControl(label, CaptionSize(label, width).expandedTo(QSize(width, 0)) + frame, clientArea);
}

// The caption inside the room that the button's style leaves for it, past
// the round indicator of an option button or the bevel of a push button.
bool ButtonShowsWhole(const QAbstractButton& button) {
    QStyleOptionButton style;
    style.initFrom(&button);
    style.text = button.text();
    const bool option = qobject_cast<const QRadioButton*>(&button) != nullptr;
    const QRect room = button.style()->subElementRect(
        option ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &style, &button);
    const QSize caption(button.fontMetrics().horizontalAdvance(QString(button.text()).remove(u'&')),
                        button.fontMetrics().height());
    return room.right() < button.width() && room.bottom() < button.height() && caption.width() <= room.width() &&
           caption.height() <= room.height();
}

// An option button is whole at its preferred size only: a squeezed one
// clips its indicator's focus frame and crowds its neighbours.
bool OptionShowsWhole(const QRadioButton& button) {
    const QSize hint = button.sizeHint();
    return ButtonShowsWhole(button) && button.width() >= hint.width() && button.height() >= hint.height();
}

// A button that its style pads more than drawn takes the style's own size.
void FitButton(QAbstractButton& button, QSize& clientArea) {
    const auto* option = qobject_cast<const QRadioButton*>(&button);
    if (option != nullptr ? !OptionShowsWhole(*option) : !ButtonShowsWhole(button))
        GrowControl(button, button.sizeHint(), clientArea);
}

// Where the frame's style pads its contents more than drawn, the option
// buttons it holds move in by what the padding lacks.
void MoveIntoContents(QGroupBox& frame) {
    const QRect contents = frame.contentsRect();
    const QRect held = frame.childrenRect();
    WidenAt(frame, Qt::Horizontal, 0, std::max(0, contents.left() - held.left()));
    WidenAt(frame, Qt::Vertical, 0, std::max(0, contents.top() - held.top()));
}

// Wide enough for its title, and its contents area around the option buttons
// it holds.
QSize FrameNeeds(const QGroupBox& frame) {
    const QRect contents = frame.contentsRect();
    const QRect held = frame.childrenRect();
    return {std::max(frame.minimumSizeHint().width(), frame.width() + held.right() - contents.right()),
            frame.height() + held.bottom() - contents.bottom()};
}

// As high as its style needs around a line of its font.
void FitLineBox(QLineEdit& box, QSize& clientArea) {
    const int missing = box.fontMetrics().height() - MeasureTextRoom(box).height();
    if (missing > 0) GrowControl(box, box.size() + QSize(0, missing), clientArea);
}

}  // namespace

void GrowControl(QWidget& control, QSize size, QSize& clientArea) {
    for (const Qt::Orientation axis : {Qt::Horizontal, Qt::Vertical}) {
        const int missing = Along(size, axis) - Along(control.size(), axis);
        if (missing <= 0) continue;
        const int free = MeasureFreeRoom(control, axis, clientArea);
        // A label whose column widens keeps the gap it was drawn with to what
        // stands beside it, so that its caption does not run into a box;
        // everything else takes the free room first.
        const bool keepsGap = axis == Qt::Horizontal && qobject_cast<const QLabel*>(&control) != nullptr;
        const int taken = missing <= free || !keepsGap ? std::min(free, missing) : 0;
        const Span span = SpanOf(control.geometry(), axis);
        control.setGeometry(WithSpan(control.geometry(), axis, {span.from, span.to + taken}));
        if (taken == missing) continue;
        WidenAt(*control.parentWidget(), axis, span.to + taken, missing - taken);
        if (InFrame(control)) continue;
        if (axis == Qt::Horizontal)
            clientArea.rwidth() += missing - taken;
        else
            clientArea.rheight() += missing - taken;
    }
}

// Options before their frames, which grow around them; a control that grows
// only moves or widens others, which leaves them whole.
void FitCaptions(const QList<QWidget*>& controls, QSize& clientArea) {
    for (QWidget* control : controls)
        if (auto* option = qobject_cast<QRadioButton*>(control)) FitButton(*option, clientArea);
    for (QWidget* control : controls) {
        if (auto* frame = qobject_cast<QGroupBox*>(control)) {
            MoveIntoContents(*frame);
            GrowControl(*frame, FrameNeeds(*frame), clientArea);
        }
    }
    for (QWidget* control : controls) {
        if (auto* label = qobject_cast<QLabel*>(control)) FitLabel(*label, clientArea);
        if (auto* button = qobject_cast<QAbstractButton*>(control); button && !qobject_cast<QRadioButton*>(button))
            FitButton(*button, clientArea);
        if (auto* box = qobject_cast<QLineEdit*>(control)) FitLineBox(*box, clientArea);
    }
}

QSize MeasureTextRoom(const QLineEdit& box) {
    QStyleOptionFrame frame;
    frame.initFrom(&box);
    frame.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &box) : 0;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &box);
    return contents.marginsRemoved(box.textMargins()).size();
}

}  // namespace vantrel::caption_fit

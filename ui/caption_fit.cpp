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

namespace vantrel::caption_fit {
namespace {

bool OverlapsSibling(const QWidget& control, const QRect& geometry) {
    const auto siblings = control.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::any_of(siblings.begin(), siblings.end(), [&](const QWidget* sibling) {
        return sibling != &control && !sibling->isWindow() && sibling->geometry().intersects(geometry);
    });
}

// Grows the control from its top-left corner to at least size, unless that
// would cover another control or leave the client area. (A frame grows
// around its own controls afterwards.)
void Grow(QWidget& control, QSize size, QSize clientArea) {
    const QRect grown(control.pos(), control.size().expandedTo(size));
    if (grown == control.geometry()) return;
    const bool inFrame = qobject_cast<const QGroupBox*>(control.parentWidget()) != nullptr;
    if (!inFrame && !QRect(QPoint(0, 0), clientArea).contains(grown)) return;
    if (OverlapsSibling(control, grown)) return;
    control.setGeometry(grown);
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

void FitLabel(QLabel& label, QSize clientArea) {
    if (LabelShowsWhole(label)) return;
    const QSize room = label.contentsRect().size();
    const QSize frame = label.size() - room;

    // On one line if there is room for that, else wrapped within the drawn
    // width, widened to the widest word. Laid out one word to a line, the
    // caption is as wide as that word.
    const QSize oneLine = label.fontMetrics().size(Qt::TextSingleLine, label.text());
    Grow(label, oneLine + frame, clientArea);
    if (LabelShowsWhole(label)) return;
    const int width = std::max(room.width(), CaptionSize(label, 1).width());
    Grow(label, CaptionSize(label, width).expandedTo(QSize(width, 0)) + frame, clientArea);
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

void FitOptionButton(QRadioButton& button, QSize clientArea) { Grow(button, button.sizeHint(), clientArea); }

// Wide enough for its title, and its contents area around the option buttons
// it holds.
QSize FrameNeeds(const QGroupBox& frame) {
    const QRect contents = frame.contentsRect();
    const QRect held = frame.childrenRect();
    return {std::max(frame.minimumSizeHint().width(), frame.width() + held.right() - contents.right()),
            frame.height() + held.bottom() - contents.bottom()};
}

bool LineBoxShowsWhole(const QLineEdit& box) { return box.fontMetrics().height() <= MeasureTextRoom(box).height(); }

}  // namespace

void FitCaptions(const QList<QWidget*>& controls, QSize clientArea) {
    for (QWidget* control : controls)
        if (auto* button = qobject_cast<QRadioButton*>(control)) FitOptionButton(*button, clientArea);
    for (QWidget* control : controls)
        if (auto* frame = qobject_cast<QGroupBox*>(control)) Grow(*frame, FrameNeeds(*frame), clientArea);
    for (QWidget* control : controls)
        if (auto* label = qobject_cast<QLabel*>(control)) FitLabel(*label, clientArea);
}

QSize MeasureTextRoom(const QLineEdit& box) {
    QStyleOptionFrame frame;
    frame.initFrom(&box);
    frame.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &box) : 0;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &box);
    return contents.marginsRemoved(box.textMargins()).size();
}

bool ShowsWhole(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) return LabelShowsWhole(*label);
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control))
        return frame->minimumSizeHint().width() <= frame->width() &&
               frame->contentsRect().contains(frame->childrenRect());
    if (const auto* option = qobject_cast<const QRadioButton*>(&control)) return OptionShowsWhole(*option);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return ButtonShowsWhole(*button);
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) return LineBoxShowsWhole(*box);
    return true;
}

}  // namespace vantrel::caption_fit

#include "ui/caption_fit.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

namespace vantrel::basCaptionFit {
namespace {

bool OverlapsSibling(const QWidget& control, const QRect& geometry) {
    const auto siblings = control.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::any_of(siblings.begin(), siblings.end(), [&](const QWidget* sibling) {
        return sibling != &control && !sibling->isWindow() && sibling->geometry().intersects(geometry);
    });
}

// Grows the control from its top-left corner to at least size, unless that
// would cover another control. Says whether the control now has that size.
bool Grow(QWidget& control, QSize size) {
    const QRect grown(control.pos(), control.size().expandedTo(size));
    if (grown == control.geometry()) return true;
    if (OverlapsSibling(control, grown)) return false;
    control.setGeometry(grown);
    return true;
}

int TextFlags(const QLabel& label) { return int(label.alignment()) | Qt::TextWordWrap; }

// The size of the label's caption laid out at the given width, the way the
// label draws it: wrapped at word boundaries, a word too long for the width
// standing out past it.
QSize CaptionSize(const QLabel& label, int width) {
    return label.fontMetrics().boundingRect(QRect(0, 0, width, 0), TextFlags(label), label.text()).size();
}

bool ShowsWhole(const QLabel& label) {
    const QSize room = label.contentsRect().size();
    const QSize caption = CaptionSize(label, room.width());
    return caption.width() <= room.width() && caption.height() <= room.height();
}

void FitLabel(QLabel& label) {
    if (ShowsWhole(label)) return;
    const QSize room = label.contentsRect().size();
    const QSize frame = label.size() - room;

    // On one line if there is room for that, else wrapped within the drawn
    // width, widened to the widest word. Laid out one word to a line, the
    // caption is as wide as that word.
    const QSize oneLine = label.fontMetrics().size(Qt::TextSingleLine, label.text());
    if (Grow(label, oneLine + frame)) return;
    const int width = std::max(room.width(), CaptionSize(label, 1).width());
    Grow(label, CaptionSize(label, width).expandedTo(QSize(width, 0)) + frame);
}

void FitOptionButton(QRadioButton& button) { Grow(button, button.sizeHint()); }

// Wide enough for its title, and its contents area around the option buttons
// it holds.
void FitFrame(QGroupBox& frame) {
    const QRect contents = frame.contentsRect();
    const QRect held = frame.childrenRect();
    const QSize needed(std::max(frame.minimumSizeHint().width(), frame.width() + held.right() - contents.right()),
                       frame.height() + held.bottom() - contents.bottom());
    Grow(frame, needed);
}

}  // namespace

void FitCaptions(QWidget& window) {
    for (QRadioButton* button : window.findChildren<QRadioButton*>()) FitOptionButton(*button);
    for (QGroupBox* frame : window.findChildren<QGroupBox*>()) FitFrame(*frame);
    for (QLabel* label : window.findChildren<QLabel*>()) FitLabel(*label);
}

}  // namespace vantrel::basCaptionFit

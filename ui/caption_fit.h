// A control with a caption may grow right and down, by its font's own
// metrics, just enough to show its caption whole, as long as it stays inside
// its container and covers no other control; nothing moves. Whether that is
// enough is for the window's layout to judge with ShowsWhole.
#pragma once

#include <QList>
#include <QSize>

class QLineEdit;
class QWidget;

namespace vantrel::caption_fit {

// Grows the option buttons among the controls, then the frames that hold
// them, then the labels. A control that sits in the client area itself
// stays within clientArea.
void FitCaptions(const QList<QWidget*>& controls, QSize clientArea);

// Whether the control shows its caption whole, an option button at its
// preferred size, and a single-line box a line of its font at full height.
bool ShowsWhole(const QWidget& control);

// The room that a single-line box's style leaves for its text, inside its
// frame and text margins.
QSize MeasureTextRoom(const QLineEdit& box);

}  // namespace vantrel::caption_fit

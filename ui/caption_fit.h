// Every control shows its caption, or its line of text, whole. A control that
// does not grows right and down, by its font's own metrics and its style's
// own sizes, into the room left free beside it first; where that is not
// enough, its column or its row widens: whatever stands past its edge moves
// along by what is missing, and the client area grows with it. A label whose
// column widens keeps the gap it was drawn with. Nothing is
// scaled, and controls that stood in one row or one column as drawn still do.
#pragma once

#include <QList>
#include <QSize>

class QLineEdit;
class QWidget;

namespace vantrel::caption_fit {

// Grows the control to at least size, into free room or by widening its
// column or row. A control in the client area may widen the client area; one in a
// frame widens the frame's contents, which the frame then grows around.
void GrowControl(QWidget& control, QSize size, QSize& clientArea);

// Grows the option buttons among the controls, then the frames that hold
// them, then the labels, buttons and single-line boxes, until each shows
// whole.
void FitCaptions(const QList<QWidget*>& controls, QSize& clientArea);

// The room that a single-line box's style leaves for its text, inside its
// frame and text margins.
QSize MeasureTextRoom(const QLineEdit& box);

}  // namespace vantrel::caption_fit

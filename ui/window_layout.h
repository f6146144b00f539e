// The window's layout follows its font. The controls were drawn, in pixels
// at 96 dots per inch, for one font; where their captions fit at the window's
// font, in place or by growing a little, that layout stands as drawn. Where
// they do not, every place and size, and the client area with them, is
// scaled by the least factor at which every caption is whole, as dialog
// units scale a dialog with its font.
//
// The key and IV boxes show their 32 hexadecimal digits in the desktop's
// fixed font, or where its 16 digits are not all of one width, in
// fontconfig's monospace, at the largest size up to the window's font size
// at which all of them fit, and never below 7 points; where even that does
// not fit, the boxes too take part in choosing the factor.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QLineEdit;
class QWidget;

namespace vantrel::basWindowLayout {

struct DrawnControl {
    QWidget* control;
    QRect geometry;  // in its container, as drawn
};

struct DrawnWindow {
    QSize clientArea;
    QList<DrawnControl> controls;  // the window's own, then those of its frames
    QList<QLineEdit*> hexBoxes;
    QWidget* titleBar = nullptr;   // the program's own, above the controls, if any
};

// Notes the window's client area and the place of each of its controls, and
// of the controls in its frames, as they stand: the layout as drawn.
DrawnWindow RecordDrawnWindow(QWidget& window, QList<QLineEdit*> hexBoxes);

// Lays the window out again for its present font and makes the laid-out
// client area its least size; says by what factor the drawn layout was
// scaled. A window at its former least size takes the new one; one that the
// user enlarged keeps its size where that is enough.
double LayOutWindow(QWidget& window, const DrawnWindow& drawn);

// The window has no maximise command, but some window managers offer one
// anyway: a maximised window goes back at once to its normal geometry. Call
// on every change of the window's state.
void LeaveMaximisedState(QWidget& window);

}  // namespace vantrel::basWindowLayout

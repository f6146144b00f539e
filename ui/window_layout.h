// The window's layout follows its font. The controls were drawn, in pixels
// at 96 dots per inch, for one font; at a larger one, every place and size,
// and the client area with them, is scaled as dialog units scale a dialog:
// across by the font's average letter width, down by its line height. A
// control that still does not show its caption or its text whole, for a
// longer word in another language or a style that pads its boxes more, grows
// by itself, widening its column or its row where the room beside it is not
// enough (caption_fit.h).
//
// The key and IV boxes show their 32 hexadecimal digits in the desktop's
// fixed font, or where its 16 digits are not all of one width, in
// fontconfig's monospace, at the largest size up to the window's font size
// at which all of them fit the box as a plain style frames it, and never
// below 7 points; a style that pads its boxes more widens them.
//
// The controls stand in a client area of their own that scrolls both ways
// where the window is smaller than the laid-out area: the window never asks
// for more than its screen's available area, and the keyboard focus is kept
// in view. Where the laid-out area fits, the client area fills the window
// and nothing scrolls.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QLineEdit;
class QScrollArea;
class QWidget;

namespace vantrel::window_layout {

// Gives the window its scrolling client area, of the given size as drawn,
// and returns it: the controls go into it.
QWidget* MakeClientArea(QWidget& window, QSize drawn);

struct DrawnControl {
    QWidget* control;
    QRect geometry;  // in its container, as drawn
};

struct DrawnWindow {
    QScrollArea* scroller = nullptr;  // holds the client area
    QSize clientArea;
    QList<DrawnControl> controls;  // the window's own, then those of its frames
    QList<QLineEdit*> hexBoxes;
    QWidget* titleBar = nullptr;   // the program's own, above the controls, if any
    int frameWidth = 0;            // the program's own frame around the bar and the client area
};

// Notes the window's client area (made by MakeClientArea) and the place of
// each of its controls, and of the controls in its frames, as they stand:
// the layout as drawn.
DrawnWindow RecordDrawnWindow(QWidget& window, QList<QLineEdit*> hexBoxes);

// Lays the window out again for its present font and style and makes the
// laid-out client area, as far as the screen has room for it, the window's
// least size. A window at its former least size takes the new one; one that
// the user enlarged keeps its size where that is enough.
void LayOutWindow(QWidget& window, const DrawnWindow& drawn);

// Bounds the window's least size again by the room on its screen: its
// available area less the window manager's frame. Call when the window is
// shown or moved, which is when its screen or its frame may have changed.
void FitToScreen(QWidget& window, const DrawnWindow& drawn);

// Puts the program's own title bar, if any, and below it the client area
// inside the program's own frame. Call on every resize.
void PlaceClientArea(QWidget& window, const DrawnWindow& drawn);

// The window has no maximise command, but some window managers offer one
// anyway: a maximised window goes back at once to its normal geometry. Call
// on every change of the window's state.
void LeaveMaximisedState(QWidget& window);

}  // namespace vantrel::window_layout

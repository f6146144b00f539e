// On Wayland, where the compositor leaves decorations to the program, Qt
// draws a title bar of its own, and that one always offers maximise. There
// the window draws its own title bar instead: its icon, its title, and
// minimise and close in the desktop's own icons; bold while the window is
// active, greyed while not. Dragging the bar moves the window, a right-click
// (or Alt+Space) opens the window menu of Minimise and Close (Alt+F4, with
// the menu open or not), and a band outside the contents, as wide as the
// style's window frame and edged by a one-pixel border, resizes it; nothing
// maximises. A compositor that draws decorations of its own is left to do so.
//
// Qt's own title bars on Wayland offer maximise whatever the window's flags:
// its bradient decoration always (Qt 6.4 as 6.8), its adwaita one (Qt 6.8)
// as the desktop's button layout says for every window. Neither has a
// public means to take it away.
#pragma once

class QWidget;

namespace vantrel::title_bar {

// Whether the toolkit has given the shown window a title bar of its own.
bool ToolkitDrawsTitleBar(const QWidget& window);

// The width of the resize band around the contents, border included.
int MeasureFrameWidth(const QWidget& window);

// Takes the toolkit's frame off the window and puts the program's title bar
// at its top, inside the resize band; returns the bar, which the window owns.
// The window is hidden by the change of frame and must be shown again.
QWidget* PlaceTitleBar(QWidget& window);

}  // namespace vantrel::title_bar

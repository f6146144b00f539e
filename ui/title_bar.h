// On Wayland, where the compositor leaves decorations to the program, Qt
// draws a title bar of its own, and that one always offers maximise. There
// the window draws its own title bar instead: its icon, its title, minimise
// and close. Dragging the bar moves the window and its edges resize it;
// nothing in it maximises.
#pragma once

class QWidget;

namespace vantrel::basTitleBar {

// Whether the toolkit has given the shown window a title bar of its own.
bool ToolkitDrawsTitleBar(const QWidget& window);

// Takes the toolkit's frame off the window and puts the program's title bar
// at its top, as wide as the window; returns the bar, which the window owns.
// The window is hidden by the change of frame and must be shown again.
QWidget* PlaceTitleBar(QWidget& window);

}  // namespace vantrel::basTitleBar

// What each control of the window is, for people learning how the pieces
// fit: a What's-This text that says what the control's value is and how and
// when it is made, and, for screen readers, its first sentence as the
// control's accessible description. The text is reached with Shift+F1 on
// the focused control (Qt's own key for it) and from the control's context
// menu, where "What's This?" follows the box's own entries.
#pragma once

class QWidget;

namespace vantrel::explanations {

// Gives the window's controls, found by their names, their texts in the
// language installed now, and their menus the entry that shows them.
void ExplainControls(QWidget& window);

}  // namespace vantrel::explanations

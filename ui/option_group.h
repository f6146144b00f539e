// The arrow keys in a group of exclusive option buttons. Qt moves to the
// nearest button in the arrow's direction, so the buttons' widths decide
// where Left and Right go. In the group they move by the group's order, as
// in any exclusive group: Up and Left select the previous option, Down and
// Right the next, and past either end they go round to the other.
#pragma once

#include <QList>

class QRadioButton;

namespace vantrel::option_group {

// The buttons in their order; the handler lives as long as the first one.
void MoveByOrder(const QList<QRadioButton*>& options);

}  // namespace vantrel::option_group

// What screen readers are told of the window beyond what Qt tells them: the
// window is a frame, not a filler, a read-only line box is read-only only,
// where Qt's own line box calls itself editable as well, and a multi-line
// box's text is the text as copied, without the breaks that cut a long line.
#pragma once

namespace vantrel::accessibility {

// Puts the program's accessible interfaces before Qt's; once per process.
void InstallInterfaces();

}  // namespace vantrel::accessibility

// The window's controls keep the places and sizes they were drawn with, but
// those were drawn for a narrower font than the toolkit's default. A control
// with a caption may therefore grow right and down, by the font's own
// metrics, just enough to show its caption whole; nothing moves.
#pragma once

class QWidget;

namespace vantrel::basCaptionFit {

// Grows the option buttons, then the frames that hold them, then the labels,
// each only as far as it does not run into another control.
void FitCaptions(QWidget& window);

}  // namespace vantrel::basCaptionFit

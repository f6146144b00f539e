// How the window reads the engine's texts out of its boxes and writes the
// engine's results into them; the window benchmark times the very same steps.
#pragma once

#include <string>
#include <string_view>

#include "engine/wiping_storage.h"
#include "ui/long_text_box.h"

class QLineEdit;

namespace vantrel::box_io {

// A box's text as the engine takes it. The program's own copy of the box's
// text is wiped once converted, or when the conversion fails.
SecretString ReadEngineText(const LongTextBox& box);
SecretString ReadEngineText(const QLineEdit& box);

// An engine text made ready for a LongTextBox before any box changes: a
// short one converted whole, a long one cut (where its paragraphs end).
BoxPieces ToBoxPieces(std::string_view engineText);

// Replaces the box's whole text with the engine text made ready so: a long
// one converted paragraph by paragraph into the box. Then wipes the
// program's copy. False, and the box empty, where memory cannot hold it.
[[nodiscard]] bool SetBoxText(LongTextBox& box, std::string_view engineText, BoxPieces& pieces);

}  // namespace vantrel::box_io

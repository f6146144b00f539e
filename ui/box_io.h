// How the window reads the engine's texts out of its boxes and writes the
// engine's results into them; the window benchmark times the very same steps.
#pragma once

#include <string>
#include <string_view>

#include "crypto/secure_memory.h"
#include "ui/long_text_box.h"

class QLineEdit;
class QPlainTextEdit;

namespace vantrel::basBoxIo {

// A box's text as the engine takes it. The program's own copy of the box's
// text is wiped once converted, or when the conversion fails.
SecretString ReadEngineText(const QPlainTextEdit& box);
SecretString ReadEngineText(const LongTextBox& box);
SecretString ReadEngineText(const QLineEdit& box);

// An engine text as a LongTextBox takes it: the conversion, then the cut.
BoxPieces ToBoxPieces(std::string_view engineText);

// Replaces the box's whole text, then wipes the program's copy in pieces.
void SetBoxText(LongTextBox& box, BoxPieces& pieces);

}  // namespace vantrel::basBoxIo

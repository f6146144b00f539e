// How the texts of the window's boxes meet the engine's texts. The engine
// takes and gives UTF-8 with each line break as CR LF; a box holds UTF-16 and
// breaks its lines with its own separators. Converting here, in one pass each
// way, keeps big messages to one copy on either side.
#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

#include "engine/wiping_storage.h"

namespace vantrel::box_text {

// What becomes of the paragraph and line separators (U+2029, U+2028) of a
// box's text on its way to the engine.
enum class LineBreaks {
    // A multi-line box, where they are the editor's line breaks: CR LF.
    AsCrLf,
    // A single-line box, whose text is taken exactly as typed: they stay the
    // characters they are, as every other character does.
    AsTyped,
};

// A box's text as the engine takes it: its UTF-8, with the line breaks as
// asked. The one route from a box to the engine, for the message and the
// password alike. A lone surrogate, which has no UTF-8, becomes U+FFFD; a
// caller that must take a text exactly refuses it first (FindLoneSurrogate).
SecretString ToEngineText(QStringView boxText, LineBreaks lineBreaks);

// The same in two steps, for a text read in runs into one string: the number
// of bytes that a run takes, and the run written at out (which must have that
// room); gives the end of what was written. A run must not end inside a
// surrogate pair.
std::size_t MeasureEngineText(QStringView boxText, LineBreaks lineBreaks);
char* WriteEngineText(QStringView boxText, LineBreaks lineBreaks, char* out);

// The index of the first UTF-16 unit that is a surrogate without its other
// half, or -1. No keyboard types one; a paste from a broken program may.
qsizetype FindLoneSurrogate(QStringView text);

// An engine text as a box shows it: CR LF, and a lone CR or LF, become "\n",
// which the editor turns into its own line break.
QString ToBoxText(std::string_view engineText);

// The same for a text already in UTF-16, in place: CR LF and a lone CR
// become "\n".
void UnifyLineBreaks(QString& text);

}  // namespace vantrel::box_text

// How the texts of the window's boxes meet the engine's texts. The engine
// takes and gives UTF-8 with each line break as CR LF; a box holds UTF-16 and
// breaks its lines with its own separators. Converting here, in one pass each
// way, keeps big messages to one copy on either side.
#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace vantrel::basBoxText {

// A box's text as the engine takes it: UTF-8, each line break (the editor's
// paragraph and line separators) as CR LF. A lone surrogate becomes U+FFFD.
std::string ToEngineText(QStringView boxText);

// An engine text as a box shows it: CR LF, and a lone CR or LF, become "\n",
// which the editor turns into its own line break.
QString ToBoxText(std::string_view engineText);

// Overwrites a text of the program's own, then empties it. A text still shared
// with Qt is only let go: its storage is Qt's, and writing would copy it.
void WipeText(QString& text);

}  // namespace vantrel::basBoxText

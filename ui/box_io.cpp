#include "ui/box_io.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "engine/wipe.h"
#include "ui/box_text.h"

namespace vantrel::basBoxIo {
namespace {

std::string ConvertAndWipe(QString& text) {
    try {
        std::string engineText = basBoxText::ToEngineText(text, basBoxText::LineBreaks::AsCrLf);
        basBoxText::WipeText(text);
        return engineText;
    } catch (...) {
        basBoxText::WipeText(text);
        throw;
    }
}

}  // namespace

std::string ReadEngineText(const QPlainTextEdit& box) {
    QString text = box.document()->toRawText();
    return ConvertAndWipe(text);
}

// Straight from the box's paragraphs into a string measured first: no whole
// copy of the text in UTF-16, and none left behind by growing.
std::string ReadEngineText(const LongTextBox& box) {
    using basBoxText::LineBreaks;
    const int end = box.document()->characterCount() - 1;
    std::size_t length = 0;
    box.ReadRuns(0, end, [&](QStringView run) { length += basBoxText::MeasureEngineText(run, LineBreaks::AsCrLf); });
    std::string engineText(length, '\0');
    try {
        char* out = engineText.data();
        box.ReadRuns(0, end, [&](QStringView run) { out = basBoxText::WriteEngineText(run, LineBreaks::AsCrLf, out); });
    } catch (...) {
        basWipe::WipeString(engineText);
        throw;
    }
    return engineText;
}

// A single-line box, the password, is taken exactly as typed.
std::string ReadEngineText(const QLineEdit& box) {
    return basBoxText::ToEngineText(box.text(), basBoxText::LineBreaks::AsTyped);
}

BoxPieces ToBoxPieces(std::string_view engineText) {
    return basLongText::CutIntoPieces(basBoxText::ToBoxText(engineText));
}

void SetBoxText(LongTextBox& box, BoxPieces& pieces) {
    box.SetPieces(pieces);
    basBoxText::WipeText(pieces.text);
}

}  // namespace vantrel::basBoxIo

#include "ui/box_io.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "ui/box_text.h"

namespace vantrel::basBoxIo {
namespace {

SecretString ConvertAndWipe(QString& text) {
    try {
        SecretString engineText = basBoxText::ToEngineText(text, basBoxText::LineBreaks::AsCrLf);
        basBoxText::WipeText(text);
        return engineText;
    } catch (...) {
        basBoxText::WipeText(text);
        throw;
    }
}

}  // namespace

SecretString ReadEngineText(const QPlainTextEdit& box) {
    QString text = box.document()->toRawText();
    return ConvertAndWipe(text);
}

// Straight from the box's paragraphs into a string measured first: no whole
// copy of the text in UTF-16, and none left behind by growing.
SecretString ReadEngineText(const LongTextBox& box) {
    using basBoxText::LineBreaks;
    const int end = box.document()->characterCount() - 1;
    std::size_t length = 0;
    box.ReadRuns(0, end, [&](QStringView run) { length += basBoxText::MeasureEngineText(run, LineBreaks::AsCrLf); });
    SecretString engineText(length, '\0');
    char* out = engineText.data();
    box.ReadRuns(0, end, [&](QStringView run) { out = basBoxText::WriteEngineText(run, LineBreaks::AsCrLf, out); });
    return engineText;
}

// A single-line box, the password, is taken exactly as typed.
SecretString ReadEngineText(const QLineEdit& box) {
    return basBoxText::ToEngineText(box.text(), basBoxText::LineBreaks::AsTyped);
}

BoxPieces ToBoxPieces(std::string_view engineText) {
    BoxPieces pieces;
    pieces.ends = basLongText::CutEngineText(engineText);
    if (pieces.ends.empty()) pieces.text = basBoxText::ToBoxText(engineText);
    return pieces;
}

void SetBoxText(LongTextBox& box, std::string_view engineText, BoxPieces& pieces) {
    if (pieces.ends.empty())
        box.SetPieces(pieces);
    else
        box.SetEngineText(engineText, pieces.ends);
    basBoxText::WipeText(pieces.text);
}

}  // namespace vantrel::basBoxIo

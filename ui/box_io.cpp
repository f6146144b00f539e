#include "ui/box_io.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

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

std::string ReadEngineText(const LongTextBox& box) {
    QString text = box.JoinedRawText();
    return ConvertAndWipe(text);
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

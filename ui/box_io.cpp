#include "ui/box_io.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "ui/box_text.h"

namespace vantrel::basBoxIo {
namespace {

std::string ConvertAndWipe(QString& text) {
    try {
        std::string engineText = basBoxText::ToEngineText(text);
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

std::string ReadEngineText(const QLineEdit& box) { return basBoxText::ToEngineText(box.text()); }

BoxPieces ToBoxPieces(std::string_view engineText) {
    return basLongText::CutIntoPieces(basBoxText::ToBoxText(engineText));
}

void SetBoxText(LongTextBox& box, BoxPieces& pieces) {
    box.SetPieces(pieces);
    basBoxText::WipeText(pieces.text);
}

}  // namespace vantrel::basBoxIo

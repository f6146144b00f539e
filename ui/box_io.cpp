#include "ui/box_io.h"

#include <QLineEdit>
#include <QTextDocument>
#include <algorithm>

#include "ui/box_text.h"

namespace vantrel::box_io {

// Straight from the box's paragraphs into one string: no whole copy of the
// text in UTF-16, and none left behind by growing. The string is first made
// as long as the text would be in ASCII, one byte a character, a line break
// two, with room to spare for a few characters beyond it; a text that needs
// more is measured from where it outgrew that, and moved once into a string
// of its exact length.
SecretString ReadEngineText(const LongTextBox& box) {
    using box_text::LineBreaks;
    const QTextDocument& document = *box.document();
    const int end = document.characterCount() - 1;
    const auto measure = [](QStringView run) { return box_text::MeasureEngineText(run, LineBreaks::AsCrLf); };
    const std::size_t units = static_cast<std::size_t>(end);
    SecretString engineText(units + static_cast<std::size_t>(document.blockCount()) + units / 16, '\0');
    std::size_t written = 0;
    const auto write = [&](QStringView run) {
        const char* const out = box_text::WriteEngineText(run, LineBreaks::AsCrLf, engineText.data() + written);
        written = static_cast<std::size_t>(out - engineText.data());
    };
    const int outgrown = box.ReadRuns(0, end, [&](QStringView run) {
        if (measure(run) > engineText.size() - written) return false;
        write(run);
        return true;
    });
    if (outgrown < end) {
        std::size_t rest = 0;
        box.ReadRuns(outgrown, end, [&](QStringView run) {
            rest += measure(run);
            return true;
        });
        SecretString exact(written + rest, '\0');
        std::copy_n(engineText.data(), written, exact.data());
        engineText = std::move(exact);
        box.ReadRuns(outgrown, end, [&](QStringView run) {
            write(run);
            return true;
        });
    }
    engineText.resize(written);
    return engineText;
}

// A single-line box, the password, is taken exactly as typed.
SecretString ReadEngineText(const QLineEdit& box) {
    return box_text::ToEngineText(box.text(), box_text::LineBreaks::AsTyped);
}

BoxPieces ToBoxPieces(std::string_view engineText) {
    BoxPieces pieces;
    pieces.ends = long_text::CutEngineText(engineText);
    if (pieces.ends.empty()) pieces.text = box_text::ToBoxText(engineText);
    return pieces;
}

void SetBoxText(LongTextBox& box, std::string_view engineText, BoxPieces& pieces) {
    if (pieces.ends.empty())
        box.SetPieces(pieces);
    else
        box.SetEngineText(engineText, pieces.ends);
    box_text::WipeText(pieces.text);
}

}  // namespace vantrel::box_io

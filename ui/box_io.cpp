#include "ui/box_io.h"

#include <QLineEdit>
#include <QTextDocument>
#include <algorithm>
#include <array>

#include "engine/wipe.h"
#include "ui/box_text.h"

namespace vantrel::box_io {

namespace {

// A run is converted this many UTF-16 units at a time, into a buffer that
// holds the UTF-8 of that many whatever they are: a unit takes at most three
// bytes (a line break two, a surrogate pair four for its two).
constexpr qsizetype kSliceUnits = 4096;
constexpr std::size_t kMostBytesPerUnit = 3;

// That buffer, on the stack, wiped however the read ends.
struct WipedSlice {
    std::array<char, kMostBytesPerUnit * kSliceUnits> bytes;
    WipedSlice() = default;
    WipedSlice(const WipedSlice&) = delete;
    WipedSlice& operator=(const WipedSlice&) = delete;
    ~WipedSlice() { basWipe::WipeMemory(bytes.data(), bytes.size()); }
};

}  // namespace

// Straight from the box's paragraphs into one string: no whole copy of the
// text in UTF-16, and none left behind by growing. The string is first given
// room for the text as it would be in ASCII, one byte a character, a line
// break two, with some to spare for a few characters beyond it; each run is
// converted a slice at a time into a small buffer of the program's own and
// appended, so that the string's storage is written once. A text that needs
// more room is measured from where it outgrew it, and moved once into storage
// of its exact length.
SecretString ReadEngineText(const LongTextBox& box) {
    using box_text::LineBreaks;
    const QTextDocument& document = *box.document();
    const int end = document.characterCount() - 1;
    const auto measure = [](QStringView run) { return box_text::MeasureEngineText(run, LineBreaks::AsCrLf); };
    const std::size_t units = static_cast<std::size_t>(end);
    SecretString engineText;
    engineText.reserve(units + static_cast<std::size_t>(document.blockCount()) + units / 16);
    WipedSlice slice;
    const auto append = [&](QStringView run) {
        for (qsizetype at = 0; at < run.size();) {
            qsizetype length = std::min(run.size() - at, kSliceUnits);
            // A surrogate pair stays whole.
            if (at + length < run.size() && run[at + length - 1].isHighSurrogate() && run[at + length].isLowSurrogate())
                --length;
            const char* const out = box_text::WriteEngineText(run.sliced(at, length), LineBreaks::AsCrLf, slice.bytes.data());
            engineText.append(slice.bytes.data(), static_cast<std::size_t>(out - slice.bytes.data()));
            at += length;
        }
    };
    const int outgrown = box.ReadRuns(0, end, [&](QStringView run) {
        const std::size_t room = engineText.capacity() - engineText.size();
        if (kMostBytesPerUnit * static_cast<std::size_t>(run.size()) > room && measure(run) > room) return false;
        append(run);
        return true;
    });
    if (outgrown < end) {
        std::size_t rest = 0;
        box.ReadRuns(outgrown, end, [&](QStringView run) {
            rest += measure(run);
            return true;
        });
        engineText.reserve(engineText.size() + rest);
        box.ReadRuns(outgrown, end, [&](QStringView run) {
            append(run);
            return true;
        });
    }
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

bool SetBoxText(LongTextBox& box, std::string_view engineText, BoxPieces& pieces) {
    const bool set = pieces.ends.empty() ? box.SetPieces(pieces) : box.SetEngineText(engineText, pieces.ends);
    long_text::WipeText(pieces.text);
    return set;
}

}  // namespace vantrel::box_io

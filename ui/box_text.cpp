#include "ui/box_text.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>

#include "engine/text_bytes.h"

namespace vantrel::box_text {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsLineBreak(char32_t c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator; }

// The code point that starts at *at, and moves at past it.
char32_t ReadCodePoint(const char16_t*& at, const char16_t* end) {
    const char16_t unit = *at++;
    if (!QChar::isSurrogate(unit)) return unit;
    if (QChar::isHighSurrogate(unit) && at != end && QChar::isLowSurrogate(*at))
        return QChar::surrogateToUcs4(unit, *at++);
    return kReplacementCharacter;
}

template <LineBreaks kLineBreaks>
bool IsEngineLineBreak(char32_t c) {
    return kLineBreaks == LineBreaks::AsCrLf && IsLineBreak(c);
}

template <LineBreaks kLineBreaks>
std::size_t EngineLength(char32_t c) {
    return IsEngineLineBreak<kLineBreaks>(c) ? 2 : Utf8Length(c);
}

template <LineBreaks kLineBreaks>
char* WriteEngineCodePoint(char32_t c, char* out) {
    if (!IsEngineLineBreak<kLineBreaks>(c)) return WriteUtf8(c, out);
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

// ASCII is checked and narrowed 16 units at a time, in loops without an early
// exit that the compiler turns into vector code.
constexpr std::ptrdiff_t kAsciiBlock = 16;

// The end of the run of ASCII units that starts at `at`.
const char16_t* SkipAscii(const char16_t* at, const char16_t* end) {
    for (; end - at >= kAsciiBlock; at += kAsciiBlock) {
        char16_t bits = 0;
        for (std::ptrdiff_t i = 0; i < kAsciiBlock; ++i) bits |= at[i];
        if (bits >= 0x80) break;
    }
    while (at != end && *at < 0x80) ++at;
    return at;
}

// Writes ASCII units as bytes. Each block is narrowed into a local array
// first: written straight through a char pointer, which may alias anything,
// the loop would stay one unit at a time.
char* NarrowAscii(const char16_t* from, const char16_t* to, char* out) {
    for (; to - from >= kAsciiBlock; from += kAsciiBlock, out += kAsciiBlock) {
        char block[kAsciiBlock];
        for (std::ptrdiff_t i = 0; i < kAsciiBlock; ++i) block[i] = static_cast<char>(from[i]);
        std::memcpy(out, block, kAsciiBlock);
    }
    while (from != to) *out++ = static_cast<char>(*from++);
    return out;
}

template <LineBreaks kLineBreaks>
std::size_t MeasureAs(QStringView boxText) {
    const char16_t* const end = boxText.utf16() + boxText.size();
    // Most text is runs of ASCII, one byte per unit, which take the short way.
    std::size_t length = 0;
    for (const char16_t* at = boxText.utf16(); at != end;) {
        const char16_t* const ascii = SkipAscii(at, end);
        length += static_cast<std::size_t>(ascii - at);
        at = ascii;
        if (at != end) length += EngineLength<kLineBreaks>(ReadCodePoint(at, end));
    }
    return length;
}

template <LineBreaks kLineBreaks>
char* WriteAs(QStringView boxText, char* out) {
    const char16_t* const end = boxText.utf16() + boxText.size();
    for (const char16_t* at = boxText.utf16(); at != end;) {
        const char16_t* const ascii = SkipAscii(at, end);
        out = NarrowAscii(at, ascii, out);
        at = ascii;
        if (at != end) out = WriteEngineCodePoint<kLineBreaks>(ReadCodePoint(at, end), out);
    }
    return out;
}

}  // namespace

std::size_t MeasureEngineText(QStringView boxText, LineBreaks lineBreaks) {
    return lineBreaks == LineBreaks::AsCrLf ? MeasureAs<LineBreaks::AsCrLf>(boxText)
                                            : MeasureAs<LineBreaks::AsTyped>(boxText);
}

char* WriteEngineText(QStringView boxText, LineBreaks lineBreaks, char* out) {
    return lineBreaks == LineBreaks::AsCrLf ? WriteAs<LineBreaks::AsCrLf>(boxText, out)
                                            : WriteAs<LineBreaks::AsTyped>(boxText, out);
}

// Measured first, so that the text is written once into storage of its final size.
SecretString ToEngineText(QStringView boxText, LineBreaks lineBreaks) {
    SecretString engineText(MeasureEngineText(boxText, lineBreaks), '\0');
    WriteEngineText(boxText, lineBreaks, engineText.data());
    return engineText;
}

qsizetype FindLoneSurrogate(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isSurrogate()) continue;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

QString ToBoxText(std::string_view engineText) {
    // QString::fromUtf8 drops a leading byte order mark; the text keeps every
    // character it was sent with, that one too.
    QStringDecoder fromUtf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString boxText = fromUtf8(QByteArrayView(engineText.data(), static_cast<qsizetype>(engineText.size())));
    UnifyLineBreaks(boxText);
    return boxText;
}

void UnifyLineBreaks(QString& boxText) {
    const qsizetype firstReturn = boxText.indexOf(u'\r');
    if (firstReturn < 0) return;

    // In place: CR LF and a lone CR both become LF, and the runs between them
    // move up whole.
    QChar* text = boxText.data();
    const qsizetype length = boxText.size();
    qsizetype kept = firstReturn;
    for (qsizetype at = firstReturn; at < length;) {
        text[kept++] = u'\n';
        at += at + 1 < length && text[at + 1] == u'\n' ? 2 : 1;
        const qsizetype next = QStringView(text + at, length - at).indexOf(u'\r');
        const qsizetype run = next < 0 ? length - at : next;
        std::memmove(text + kept, text + at, static_cast<std::size_t>(run) * sizeof(QChar));
        kept += run;
        at += run;
    }
    // The tail that the shortening leaves behind is part of the text too.
    std::fill(text + kept, text + length, QChar());
    boxText.truncate(kept);
}

}  // namespace vantrel::box_text

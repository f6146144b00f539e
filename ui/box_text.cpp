#include "ui/box_text.h"

#include <algorithm>

#include "crypto/secure_memory.h"

namespace vantrel::basBoxText {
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

std::size_t EngineLength(char32_t c) {
    if (c < 0x80) return 1;
    if (IsLineBreak(c)) return 2;
    if (c < 0x800) return 2;
    return c < 0x10000 ? 3 : 4;
}

char* WriteEngineCodePoint(char32_t c, char* out) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (c < 0x80) {
        *out++ = byte(c);
    } else if (IsLineBreak(c)) {
        *out++ = '\r';
        *out++ = '\n';
    } else if (c < 0x800) {
        *out++ = byte(0xC0 | c >> 6);
        *out++ = byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = byte(0xE0 | c >> 12);
        *out++ = byte(0x80 | (c >> 6 & 0x3F));
        *out++ = byte(0x80 | (c & 0x3F));
    } else {
        *out++ = byte(0xF0 | c >> 18);
        *out++ = byte(0x80 | (c >> 12 & 0x3F));
        *out++ = byte(0x80 | (c >> 6 & 0x3F));
        *out++ = byte(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

std::string ToEngineText(QStringView boxText) {
    const char16_t* const begin = boxText.utf16();
    const char16_t* const end = begin + boxText.size();

    // Measured first, so that the text is written once into storage of its
    // final size and no reallocation leaves a copy of a secret behind. Most
    // text is ASCII, one byte per unit, and takes the short way.
    std::size_t length = 0;
    for (const char16_t* at = begin; at != end;) {
        if (*at < 0x80) {
            ++length;
            ++at;
        } else {
            length += EngineLength(ReadCodePoint(at, end));
        }
    }

    std::string engineText(length, '\0');
    char* out = engineText.data();
    for (const char16_t* at = begin; at != end;) {
        if (*at < 0x80)
            *out++ = static_cast<char>(*at++);
        else
            out = WriteEngineCodePoint(ReadCodePoint(at, end), out);
    }
    return engineText;
}

QString ToBoxText(std::string_view engineText) {
    QString boxText = QString::fromUtf8(engineText.data(), static_cast<qsizetype>(engineText.size()));
    const qsizetype firstReturn = boxText.indexOf(u'\r');
    if (firstReturn < 0) return boxText;

    // In place: CR LF and a lone CR both become LF.
    QChar* text = boxText.data();
    const qsizetype length = boxText.size();
    qsizetype kept = firstReturn;
    for (qsizetype at = firstReturn; at < length; ++at) {
        if (text[at] == u'\r') {
            text[kept++] = u'\n';
            if (at + 1 < length && text[at + 1] == u'\n') ++at;
        } else {
            text[kept++] = text[at];
        }
    }
    // The tail that the shortening leaves behind is part of the text too.
    std::fill(text + kept, text + length, QChar());
    boxText.truncate(kept);
    return boxText;
}

void WipeText(QString& text) {
    if (!text.isEmpty() && text.isDetached())
        crypto::CleanseMemory(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    text.clear();
}

}  // namespace vantrel::basBoxText

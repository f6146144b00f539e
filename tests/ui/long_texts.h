// Long texts for the tests of the window's long boxes, and a box to hold them.
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <memory>

#include "ui/long_text_box.h"

namespace vantrel::testing {

using long_text::kParagraphLength;
using long_text::kPieceLength;
using long_text::kPlainLength;

// Base64-like characters, in one line.
inline QString OneLine(qsizetype length) {
    static const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    QString text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i) text[i] = kAlphabet[(i * 7 + i / 64) % kAlphabet.size()];
    return text;
}

// Lines of the given length until the text reaches length, cut there.
inline QString Lines(qsizetype length, qsizetype lineLength) {
    QString text;
    for (qsizetype i = 0; text.size() < length; ++i)
        text += (i % 10 == 0 ? QString() : OneLine(lineLength - 1).mid(i % 7)) + u'\n';
    text.truncate(length);
    return text;
}

// A long line of characters that a piece must not end inside: surrogate
// pairs and letters with a combining accent, between runs of ASCII.
inline QString UnbreakableLine(qsizetype length) {
    QString text;
    while (text.size() < length) text += QStringLiteral("ab\U0001F600c" "e\u0301\u0302" "d\u00A0");
    return text.left(length - (text.at(length - 1).isHighSurrogate() ? 1 : 0));
}

inline QString WithNewlines(QString text) {
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

inline void AddTexts() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one line of 64 KiB") << OneLine(kPlainLength);
    QTest::newRow("one line of 64 KiB + 1") << OneLine(kPlainLength + 1);
    QTest::newRow("one line of 300 000") << OneLine(300'000);
    QTest::newRow("lines of 77, 200 000") << Lines(200'000, 77);
    QTest::newRow("lines of a paragraph's length") << Lines(200'000, kParagraphLength);
    QTest::newRow("lines of a paragraph's length + 1") << Lines(200'000, kParagraphLength + 1);
    QTest::newRow("empty lines, 70 000") << QString(70'000, u'\n');
    QTest::newRow("long and short lines") << OneLine(5000) + u'\n' + Lines(80'000, 30) + u'\n' + OneLine(9000) +
                                                 QStringLiteral("\n\n") + OneLine(kPieceLength * 3);
    QTest::newRow("surrogates and accents") << UnbreakableLine(150'000);
    // Read in slices of 4096 units, written a line at a time from ASCII.
    QTest::newRow("a surrogate pair across unit 4096") << QString(4095, u'a') + QStringLiteral("\U0001F600") + OneLine(100);
    QTest::newRow("lines with a letter beyond ASCII late in them")
        << QString(QStringLiteral("%1\u00E9%1\n").arg(OneLine(40))).repeated(1'000) + Lines(10'000, 77);
    QTest::newRow("lines that start with U+FEFF") << QString(QStringLiteral("\uFEFF%1\n").arg(OneLine(40))).repeated(2'000);
}

inline std::unique_ptr<LongTextBox> ShownBox() {
    auto box = std::make_unique<LongTextBox>();
    box->resize(433, 77);
    box->show();
    if (!QTest::qWaitForWindowExposed(box.get())) qFatal("the box was not shown");
    return box;
}

// The box's text as the clipboard takes it from a selection.
inline QString CopyOf(LongTextBox& box, int from, int to) {
    QTextCursor selection = box.textCursor();
    selection.setPosition(from);
    selection.setPosition(to, QTextCursor::KeepAnchor);
    box.setTextCursor(selection);
    QGuiApplication::clipboard()->clear();
    box.copy();
    return QGuiApplication::clipboard()->text();
}

inline QString CopyOfAll(LongTextBox& box) { return CopyOf(box, 0, box.document()->characterCount() - 1); }

inline qsizetype LongestParagraph(const QTextDocument& document) {
    qsizetype longest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        longest = std::max<qsizetype>(longest, block.length() - 1);
    return longest;
}


}  // namespace vantrel::testing

// The texts between the window's boxes and the engine: UTF-8 both ways, line
// breaks as CR LF on the engine's side and as the editor's own in a box.
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>

#include "ui/box_text.h"

using vantrel::box_text::FindLoneSurrogate;
using vantrel::box_text::LineBreaks;
using vantrel::box_text::ToBoxText;
using vantrel::box_text::ToEngineText;

// Qt Test runs each test slot once for every row that the slot of the same name ending in _data
// has put into its table; QFETCH reads the columns back by name and type, so both slots must agree
// on them. A row holds an input and the exact result expected, written out by hand or, for texts
// without line breaks, taken from Qt's own encoder. The last test joins both directions through a
// real editor. The slots share no state, so rows and tests do not depend on their order.
class BoxTextTest : public QObject {
    Q_OBJECT

private slots:
    void toEngineText_data();
    void toEngineText();
    void takesASingleLineTextAsTyped_data();
    void takesASingleLineTextAsTyped();
    void findsALoneSurrogate_data();
    void findsALoneSurrogate();
    void toBoxText_data();
    void toBoxText();
    void engineTextRoundTripsThroughAnEditor_data();
    void engineTextRoundTripsThroughAnEditor();
};

void BoxTextTest::toEngineText_data() {
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QByteArray>("engineText");

    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("paragraph separator") << QStringLiteral("one\u2029two") << QByteArray("one\r\ntwo");
    QTest::newRow("line separator (Shift+Enter)") << QStringLiteral("one\u2028two") << QByteArray("one\r\ntwo");
    // Each separator gives its own CR LF, also at the start and the end: three separators around
    // one x become three breaks, none merged or trimmed.
    QTest::newRow("empty lines") << QStringLiteral("\u2029\u2029x\u2029") << QByteArray("\r\n\r\nx\r\n");
    // EF BF BD is U+FFFD, the replacement character, in UTF-8. The literals are split before "b"
    // because a hex escape takes in every hex digit that follows it.
    QTest::newRow("lone high surrogate") << QStringView(u"a\xD800" "b").toString() << QByteArray("a\xEF\xBF\xBD" "b");
    QTest::newRow("lone low surrogate") << QStringView(u"a\xDC00").toString() << QByteArray("a\xEF\xBF\xBD");
    QTest::newRow("high surrogate at the end") << QStringView(u"\xD83D").toString() << QByteArray("\xEF\xBF\xBD");
    // Without line breaks, Qt's own encoder gives the expected bytes.
    for (const QString& text : {QStringLiteral("plain ASCII ~"), QStringLiteral("\u00A0no-break space kept"),
                                QStringLiteral("K\u00F6ln \u20AC \u0800 \uFFFF"),
                                QStringLiteral("\U0001F600\U0010FFFF")})
        QTest::newRow(qPrintable(text)) << text << text.toUtf8();
    // ASCII goes 16 units at a time: whatever is not ASCII must be found
    // wherever in or around a block it falls.
    for (const qsizetype at : {0, 1, 15, 16, 17, 31, 32, 40}) {
        // The inserted character makes 41 units: two blocks of 16 and a tail of 9. At 15 it ends
        // the first block, at 16 it opens the second, and at 40 it follows the whole run.
        const QString ascii(40, u'a');
        const QString accented = ascii.left(at) + QChar(0x00E9) + ascii.mid(at);
        QTest::newRow(qPrintable(QStringLiteral("e acute at %1 of a long run").arg(at))) << accented << accented.toUtf8();
        QTest::newRow(qPrintable(QStringLiteral("line break at %1 of a long run").arg(at)))
            << ascii.left(at) + QChar(QChar::ParagraphSeparator) + ascii.mid(at)
            << ascii.left(at).toUtf8() + "\r\n" + ascii.mid(at).toUtf8();
    }
}

void BoxTextTest::toEngineText() {
    QFETCH(QString, boxText);
    QFETCH(QByteArray, engineText);
    const vantrel::SecretString converted = ToEngineText(boxText, LineBreaks::AsCrLf);
    // The size is passed along, so bytes after a NUL are compared too.
    QCOMPARE(QByteArray(converted.data(), qsizetype(converted.size())), engineText);
}

// A single-line box, the password: line and paragraph separators are
// characters like any other, so two passwords never give one key.
void BoxTextTest::takesASingleLineTextAsTyped_data() {
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QByteArray>("engineText");
    // E2 80 A8 is U+2028 itself in UTF-8; with AsCrLf the same text gives CR LF instead.
    QTest::newRow("line separator") << QStringLiteral("one\u2028two") << QByteArray("one\xE2\x80\xA8two");
    QTest::newRow("paragraph separator") << QStringLiteral("\u2029") << QByteArray("\xE2\x80\xA9");
    QTest::newRow("CR LF as it is") << QStringLiteral("a\r\nb\nc") << QByteArray("a\r\nb\nc");
    // The ASCII run ends inside a block: units 32 to 39 are x, then come U+2028 at 40, the
    // accented letter at 41 and a surrogate pair at 42 and 43, and y goes on from 44.
    const QString longText = QString(40, u'x') + QStringLiteral("\u2028\u00E9\U0001F600") + QString(40, u'y');
    QTest::newRow("among long ASCII runs") << longText << longText.toUtf8();
}

void BoxTextTest::takesASingleLineTextAsTyped() {
    QFETCH(QString, boxText);
    QFETCH(QByteArray, engineText);
    const vantrel::SecretString converted = ToEngineText(boxText, LineBreaks::AsTyped);
    QCOMPARE(QByteArray(converted.data(), qsizetype(converted.size())), engineText);
}

void BoxTextTest::findsALoneSurrogate_data() {
    QTest::addColumn<QString>("text");
    // The position counts UTF-16 units, and -1 means that none was found. A value put into a row
    // must have exactly the column's type, hence qsizetype(-1) and not a plain -1.
    QTest::addColumn<qsizetype>("at");
    const auto units = [](std::u16string_view text) { return QStringView(text).toString(); };
    QTest::newRow("none") << QStringLiteral("plain \u00E9") << qsizetype(-1);
    QTest::newRow("pairs only") << units(u"\U0001F600x\U0010FFFF") << qsizetype(-1);
    QTest::newRow("high alone") << units(u"ab\xD83D" "c") << qsizetype(2);
    QTest::newRow("high at the end") << units(u"abc\xD83D") << qsizetype(3);
    QTest::newRow("low alone") << units(u"\xDE00" "a") << qsizetype(0);
    // The first high surrogate is followed by another high one, so it is the lone one, at 0; the
    // second pairs with the low one.
    QTest::newRow("two highs, then a low") << units(u"\xD83D\xD83D\xDE00") << qsizetype(0);
    // The pair takes units 0 and 1, which leaves the low surrogate at 2 without a partner.
    QTest::newRow("after a pair") << units(u"\U0001F600\xDE00") << qsizetype(2);
}

void BoxTextTest::findsALoneSurrogate() {
    QFETCH(QString, text);
    QFETCH(qsizetype, at);
    QCOMPARE(FindLoneSurrogate(text), at);
}

void BoxTextTest::toBoxText_data() {
    QTest::addColumn<QByteArray>("engineText");
    QTest::addColumn<QString>("boxText");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << QStringLiteral("one\ntwo\n");
    QTest::newRow("lone CR") << QByteArray("one\rtwo") << QStringLiteral("one\ntwo");
    QTest::newRow("lone LF") << QByteArray("one\ntwo") << QStringLiteral("one\ntwo");
    // The first CR stands alone and the second belongs to the LF: two breaks, not three.
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QStringLiteral("a\n\nb");
    // Only CR before LF counts as one break; in this order they are two.
    QTest::newRow("LF CR") << QByteArray("a\n\rb") << QStringLiteral("a\n\nb");
    QTest::newRow("only CR") << QByteArray("\r") << QStringLiteral("\n");
    QTest::newRow("UTF-8 around a break") << QByteArray("\xE2\x82\xAC\r\n\xF0\x9F\x98\x80")
                                          << QStringLiteral("\u20AC\n\U0001F600");
    // Both lengths are given, since a literal read up to its first NUL would end after "a".
    QTest::newRow("NUL kept") << QByteArray("a\0b", 3) << QStringView(u"a\0b", 3).toString();
    // The runs between breaks move up whole.
    const QByteArray run(40, 'x');
    // Each CR LF shrinks to one unit and the other breaks keep their length: 167 bytes in, 165
    // units out. The LF before the second CR LF is a break of its own.
    QTest::newRow("long runs between breaks")
        << QByteArray(run + "\r\n" + run + "\r" + run + "\n\r\n" + run + "\r")
        << QString::fromLatin1(run + "\n" + run + "\n" + run + "\n\n" + run + "\n");
}

void BoxTextTest::toBoxText() {
    QFETCH(QByteArray, engineText);
    QFETCH(QString, boxText);
    QCOMPARE(ToBoxText(std::string_view(engineText.constData(), std::size_t(engineText.size()))), boxText);
}

// What the window does with a box: the text written into a real editor and
// read back from it reaches the engine as it left.
void BoxTextTest::engineTextRoundTripsThroughAnEditor_data() {
    QTest::addColumn<QByteArray>("engineText");
    QTest::newRow("lines") << QByteArray("first\r\nsecond\r\n\r\nfourth\r\n");
    // Reading the editor with toPlainText would turn the no-break space into an ordinary one, and
    // this row would fail.
    QTest::newRow("no-break space and tab") << QByteArray("a\xC2\xA0" "b\tc");
    QTest::newRow("leading break") << QByteArray("\r\nx");
}

void BoxTextTest::engineTextRoundTripsThroughAnEditor() {
    QFETCH(QByteArray, engineText);
    QPlainTextEdit editor;
    editor.setPlainText(ToBoxText(std::string_view(engineText.constData(), std::size_t(engineText.size()))));
    // The raw text has U+2029 between paragraphs, which AsCrLf turns back into CR LF: "\r\nx" goes
    // in as "\nx", is read as U+2029 and x, and leaves as "\r\nx".
    const vantrel::SecretString back = ToEngineText(editor.document()->toRawText(), LineBreaks::AsCrLf);
    QCOMPARE(QByteArray(back.data(), qsizetype(back.size())), engineText);
}

// The editor is a widget and needs a QApplication, which this macro creates before it runs the
// tests when the program is built with Qt Widgets.
QTEST_MAIN(BoxTextTest)
#include "box_text_test.moc"

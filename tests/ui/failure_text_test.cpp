// What the window says when a text is not an encrypted message, in English:
// the texts people really paste, each worded as one sentence of what it
// looks like and one of what the decoder found, and where.
#include <QTest>

#include "engine/message_cipher.h"
#include "ui/failure_text.h"

namespace {

// Uses the same password and method as RefusalOf, so a message left whole would open there, and a
// refusal in the table comes from what its row did to the text.
std::string Encrypt(const std::string& message) {
    return vantrel::EncryptMessage(message, "pw", vantrel::KeyDerivationMethod::Simple).messageBase64;
}

// A text that does open gives "(decrypted)" instead of an empty string, so a row that is wrongly
// accepted fails with a readable difference.
QString RefusalOf(const std::string& text) {
    const vantrel::DecryptResult opened = vantrel::DecryptMessage(text, "pw", vantrel::KeyDerivationMethod::Simple);
    return opened.failure ? vantrel::failure_text::TranslateText(*opened.failure) : QStringLiteral("(decrypted)");
}

// Shared by the rows whose text holds something outside the Base64 alphabet. The space at its end
// matters: each row appends the decoder's own sentence directly.
const QString kHolds = QStringLiteral(
    "This text holds a character that an encrypted message never has: it has only letters, digits, '+' and '/', "
    "and '=' at its end. Delete that character, or copy the message again. ");

}  // namespace

class FailureTextTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with wordsEachRefusal by the _data suffix, and runs that test once for
    // each row.
    void wordsEachRefusal_data();
    void wordsEachRefusal();
    void wordsTheOtherFailures();
};

// The text column is raw bytes, since one row holds a byte that is not valid UTF-8 and would not
// survive in a QString. The expected words depend on lengths and positions, never on the
// characters Encrypt happens to produce. The 20 bytes of message are padded to 32, and with the 16
// of IV make 48, so message is 64 Base64 characters without '='.
void FailureTextTest::wordsEachRefusal_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("words");
    const std::string message = Encrypt("twenty bytes of text");
    std::string wrapped;  // 20-column lines, as a mail program may wrap it
    // With its CR and LF a full line takes 22 characters, so lines start at offsets 0, 22, 44 and
    // 66; the last holds the 4 characters left over.
    for (std::size_t i = 0; i < message.size(); i += 20) wrapped += message.substr(i, 20) + "\r\n";
    const auto bytes = [](const std::string& text) { return QByteArray::fromStdString(text); };

    QTest::newRow("typed sentence") << QByteArray("Meet me at the station at noon")
        << "This looks like typed text, not an encrypted message: it has words with spaces between them. Encrypt "
           "writes an encrypted message as one line of Base64, and where one is wrapped, only line breaks divide it. "
           "Type your message into the box for the message, and press Encrypt.";
    // Hexadecimal digits are all Base64 characters too, so the alphabet alone would not turn this
    // text away.
    QTest::newRow("key in hexadecimal") << QByteArray("9f86d081884c7d659a2feaa0c55ad015")
        << "This is not an encrypted message: its 32 hexadecimal digits are a key or an IV, as the boxes above "
           "show them. An encrypted message is the Base64 text that Encrypt writes into the box for it.";
    // Offset 48 is 4 characters past the start of the third line at 44, hence column 5: lines and
    // columns count from 1, and line ends are not counted as columns.
    QTest::newRow("fault after wrapped lines") << bytes(wrapped.substr(0, 48) + "#" + wrapped.substr(48))
        << kHolds + "It is not Base64: the character '#' (U+0023) on line 3, column 5 is not in the Base64 alphabet.";
    // Four UTF-8 bytes that make one character, which the text must quote whole, not as a byte or
    // half a surrogate pair.
    QTest::newRow("letter beyond ASCII") << bytes(message.substr(0, 12) + "\xF0\x9D\x90\x80" + message.substr(12))
        << kHolds + "It is not Base64: the character '\U0001D400' (U+1D400) on line 1, column 13 is not in the "
                    "Base64 alphabet.";
    // Offset 22 is just past the first CR and LF. A character that cannot be seen is named by code
    // point and kind, as quoting it would show nothing.
    QTest::newRow("invisible after a line") << bytes(wrapped.substr(0, 22) + "\xE2\x80\x8B" + wrapped.substr(22))
        << kHolds + "It is not Base64: the invisible character U+200B (format character) on line 2, column 1 is "
                    "not in the Base64 alphabet.";
    QTest::newRow("byte order mark") << bytes("\xEF\xBB\xBF" + message)
        << kHolds + "It is not Base64: the invisible character U+FEFF (format character) on line 1, column 1 is "
                    "not in the Base64 alphabet.";
    QTest::newRow("no-break space") << bytes(message.substr(0, 32) + "\xC2\xA0" + message.substr(32))
        << kHolds + "It is not Base64: the invisible character U+00A0 (space separator) on line 1, column 33 is "
                    "not in the Base64 alphabet.";
    QTest::newRow("combining mark") << bytes(message.substr(0, 8) + "\xCC\x81" + message.substr(8))
        << kHolds + "It is not Base64: the invisible character U+0301 (combining mark) on line 1, column 9 is not "
                    "in the Base64 alphabet.";
    QTest::newRow("control character") << bytes(message.substr(0, 20) + "\x01" + message.substr(20))
        << kHolds + "It is not Base64: the invisible character U+0001 (control character) on line 1, column 21 is "
                    "not in the Base64 alphabet.";
    QTest::newRow("noncharacter") << bytes(message.substr(0, 12) + "\xEF\xBF\xBF" + message.substr(12))
        << kHolds + "It is not Base64: the invisible character U+FFFF (noncharacter) on line 1, column 13 is not "
                    "in the Base64 alphabet.";
    // 0xFF occurs nowhere in UTF-8, so there is no code point to name and the byte itself is
    // given.
    QTest::newRow("byte of no character") << bytes(message.substr(0, 8) + "\xFF" + message.substr(8))
        << kHolds + "It is not Base64: the byte 0xFF on line 1, column 9 starts no character, and is not in the "
                    "Base64 alphabet.";
    // An empty message still fills one block of padding: 16 + 16 = 32 bytes, which is 44
    // characters, the last of them '='. The longer message has no '=' and could not show this
    // case.
    QTest::newRow("pasted twice") << bytes(Encrypt("") + "\r\n" + Encrypt(""))
        << "This looks like two encrypted messages pasted together, or one pasted twice: a message ends with its "
           "'=', and more text follows. Decrypt one at a time. It is not Base64: more text follows the padding '=' "
           "on line 1, column 44, which ends a Base64 text.";
    // 60 characters are 15 whole groups, so the Base64 is sound and only the length is at fault:
    // 45 bytes, 13 past two blocks.
    QTest::newRow("cut short") << bytes(message.substr(0, 60))
        << "This encrypted message seems cut short: its end is missing. Copy the whole message again, from its "
           "first character to its last. It decodes to 45 bytes, which is not a multiple of 16; an encrypted "
           "message is the IV and whole blocks of 16.";
    // The 64 characters already fill 16 groups, so the added '=' would open a seventeenth.
    QTest::newRow("changed") << bytes(message + "=")
        << "This encrypted message has been changed: it is not as Encrypt writes it. Copy the whole message again. "
           "It is not Base64: the padding '=' on line 1, column 65 stands where no group of four characters can "
           "end.";
    QTest::newRow("one byte") << QByteArray("AA==")
        << "This is not an encrypted message: it is far too short. An encrypted message is the Base64 text that "
           "Encrypt writes, at least 44 characters long. It decodes to only 1 of the 32 bytes or more that an "
           "encrypted message has: 16 of IV and at least one block of 16.";
    QTest::newRow("empty") << QByteArray()
        << "There is nothing to decrypt: the box for the encrypted message is empty. Press Encrypt first, or paste "
           "an encrypted message in.";
}

// Compares the whole text, so a change of wording, position or number in either sentence fails the
// row.
void FailureTextTest::wordsEachRefusal() {
    QFETCH(QByteArray, text);
    QFETCH(QString, words);
    QCOMPARE(RefusalOf(text.toStdString()), words);
}

// Covers failures that RefusalOf cannot bring about, as its password and method are fixed.
void FailureTextTest::wordsTheOtherFailures() {
    const std::uint8_t salt[8] = {};
    // 21 is one more than the 20 bytes of a SHA-1 hash, and PBKDF1 can derive no more than one
    // hash.
    const std::optional<vantrel::Failure> tooLong = vantrel::basPwdDerive::CreateKeyPBKDF1({}, 21, salt).failure;
    // QVERIFY leaves the function when it fails, so the empty optional is not dereferenced below.
    QVERIFY(tooLong.has_value());
    QCOMPARE(vantrel::failure_text::TranslateText(*tooLong), "Derived key too long");
    QCOMPARE(vantrel::failure_text::TranslateTitle(tooLong->title), "CreateKeyPBKDF1");
    // Built by hand, to test the wording without a password that holds such a character. The
    // column is shown as it stands, as "character 3"; 0xD800 is the first of the surrogates.
    vantrel::Failure surrogate{"Decrypt", vantrel::FailureKind::PasswordHasLoneSurrogate};
    surrogate.refusal.column = 3;
    surrogate.refusal.codePoint = 0xD800;
    QVERIFY(vantrel::failure_text::TranslateText(surrogate).startsWith(
        "The password cannot be used: its character 3 is half of a UTF-16 surrogate pair (U+D800)"));
}

// Runs without a GUI application, as only strings are compared; no translator is installed here,
// so the texts come out in English.
QTEST_GUILESS_MAIN(FailureTextTest)
#include "failure_text_test.moc"

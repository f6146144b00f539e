/*
 * Turns an engine failure into the sentences the window shows. The two functions at the end pass
 * straight on to Words, whose functions are static and keep no state. The failure's kind picks the
 * text, and a text refused as no encrypted message gets two parts joined: what it seems to be and
 * what to do about it, then the exact count or place that gave it away. Wording is looked up
 * through tr() on every call, so it follows the language installed at that moment.
 */
#include "ui/failure_text.h"

#include <QChar>
#include <QCoreApplication>
#include <QLocale>

#include "ui/password_box.h"

namespace vantrel::failure_text {
namespace {

// Qt's translation tools find every text by this class's tr().
class Words {
    // The context the translations are filed under is vantrel::Failure, not the name of this
    // class; changing it would leave existing translations unfound. The macro ends in a private
    // section, so the public label after it is needed.
    Q_DECLARE_TR_FUNCTIONS(vantrel::Failure)

public:
    // Titles are compared by content, and each known one is a literal inside tr(), because the
    // translation tools collect only literals. A title not listed here comes back untranslated,
    // read as UTF-8.
    static QString Title(std::string_view title) {
        if (title == "Encrypt") return tr("Encrypt");
        if (title == "Decrypt") return tr("Decrypt");
        if (title == "Paste") return tr("Paste");
        return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
    }

    // Inside this class the plain name Failure means this function, so the parameter's type has to
    // be written with its namespace. The switch has no default: a kind added without a case here
    // falls through to the empty string at the end.
    static QString Failure(const vantrel::Failure& failure) {
        switch (failure.kind) {
            case FailureKind::NotEnoughMemory: return tr("There is not enough memory for a message this long.");
            case FailureKind::RandomSourceFailed:
                return tr("The system's random source failed, so no IV could be drawn and no message was made.");
            case FailureKind::LibraryFailed:
                // Only the title tells the two operations apart, and any title other than
                // "Encrypt" gets the wording for decryption.
                return failure.title == "Encrypt" ? tr("The cryptographic library failed; no message was made.")
                                                  : tr("The cryptographic library failed; nothing was decrypted.");
            case FailureKind::DerivedKeyTooLong: return tr("Derived key too long");
            case FailureKind::NotAnEncryptedMessage: {
                const QString detail = Detail(failure.refusal);
                const QString kind = Kind(failure.refusal);
                // Both parts are whole sentences, so one space joins them; without a detail no
                // space is left hanging at the end.
                return detail.isEmpty() ? kind : kind + u' ' + detail;
            }
            case FailureKind::PasswordHasLoneSurrogate:
                //: %1 is the character's place in the password, counted from 1; %2 its
                //: UTF-16 unit in hexadecimal.
                return tr("The password cannot be used: its character %1 is half of a UTF-16 surrogate pair (U+%2) "
                          "without its other half. No keyboard types such a character and it has no bytes to make a "
                          "key from. Type the password again.")
                    .arg(Number(failure.refusal.column), CodePoint(failure.refusal.codePoint));
            // Here the refusal's column is no position: it carries the length the password would
            // have had.
            case FailureKind::PasswordTooLong:
                return tr("This would make the password %1 characters long, and a password has at most %2. The text "
                          "looks like a message rather than a password, so it was not put into the password box: a "
                          "message goes into the box above, an encrypted one into the box below.")
                    .arg(Number(failure.refusal.column), Number(PasswordBox::kMostCharacters));
        }
        return {};
    }

private:
    static QString Number(std::size_t n) { return QLocale().toString(static_cast<qulonglong>(n)); }
    // Four is the least number of digits, not the most: 0xAD gives "00AD", and 0x1F600 gives
    // "1F600".
    static QString CodePoint(char32_t c) { return QStringLiteral("%1").arg(c, 4, 16, QChar(u'0')).toUpper(); }
    // tr() takes its count as an int. A larger size is held at INT_MAX, so 3,000,000,000 becomes
    // 2,147,483,647 instead of turning negative.
    static int Count(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, INT_MAX)); }

    static QString Kind(const Refusal& refusal) {
        switch (refusal.kind) {
            case RefusalKind::NothingToDecrypt:
                return tr("There is nothing to decrypt: the box for the encrypted message is empty. Press Encrypt "
                          "first, or paste an encrypted message in.");
            case RefusalKind::HexadecimalDigits:  // 32 or 64 of them
                // tr() itself puts the count in place of %Ln, in the locale's form, and uses it to
                // choose the translation's plural form; the nullptr means no disambiguating note.
                return tr("This is not an encrypted message: its %Ln hexadecimal digits are a key or an IV, as the "
                          "boxes above show them. An encrypted message is the Base64 text that Encrypt writes into "
                          "the box for it.", nullptr, Count(refusal.digits));
            case RefusalKind::TypedText:
                return tr("This looks like typed text, not an encrypted message: it has words with spaces between "
                          "them. Encrypt writes an encrypted message as one line of Base64, and where one is wrapped, "
                          "only line breaks divide it. Type your message into the box for the message, and press "
                          "Encrypt.");
            // The 44 comes from the smallest message: 16 bytes of IV and one block of 16 make 32
            // bytes, which Base64 writes as 11 groups of 4 characters.
            case RefusalKind::FarTooShort:
                return tr("This is not an encrypted message: it is far too short. An encrypted message is the Base64 "
                          "text that Encrypt writes, at least 44 characters long.");
            case RefusalKind::PastedTogether:
                return tr("This looks like two encrypted messages pasted together, or one pasted twice: a message "
                          "ends with its '=', and more text follows. Decrypt one at a time.");
            case RefusalKind::HoldsCharacter:
                return tr("This text holds a character that an encrypted message never has: it has only letters, "
                          "digits, '+' and '/', and '=' at its end. Delete that character, or copy the message again.");
            case RefusalKind::NotWhole:
                return tr("This encrypted message is not whole: part of it is missing, or something was added to it. "
                          "Copy the whole message again, from its first character to its last.");
            case RefusalKind::CutShort:
                return tr("This encrypted message seems cut short: its end is missing. Copy the whole message again, "
                          "from its first character to its last.");
            case RefusalKind::Changed:
                return tr("This encrypted message has been changed: it is not as Encrypt writes it. Copy the whole "
                          "message again.");
        }
        return {};
    }

    // The name of what an invisible character is, by its Unicode category;
    // empty for a character that shows as itself.
    static QString InvisibleKind(char32_t c) {
        //: This and the names after it go into "the invisible character U+%1 (%2)",
        //: in lower case, as within a sentence.
        if (QChar::isNonCharacter(c)) return tr("noncharacter");
        // The noncharacter test has to come before this switch: Unicode counts U+FFFF and its like
        // as unassigned, so they would get that name instead.
        switch (QChar::category(c)) {
            case QChar::Other_Control: return tr("control character");
            case QChar::Other_Format: return tr("format character");
            case QChar::Other_PrivateUse: return tr("private-use character");
            case QChar::Other_NotAssigned: return tr("unassigned code point");
            case QChar::Separator_Space: return tr("space separator");
            case QChar::Separator_Line: return tr("line separator");
            case QChar::Separator_Paragraph: return tr("paragraph separator");
            // A combining mark would be drawn onto the quotation mark before it, so it is named
            // rather than shown.
            case QChar::Mark_NonSpacing: return tr("combining mark");
            case QChar::Mark_Enclosing: return tr("enclosing mark");
            default: return {};
        }
    }

    static QString NotInAlphabet(const Refusal& r) {
        const QString line = Number(r.line), column = Number(r.column);
        // For a stray byte codePoint holds the raw byte, so this test comes first: 0xAD would
        // otherwise be reported as the character U+00AD, a format character.
        if (r.strayByte)
            return tr("It is not Base64: the byte 0x%1 on line %2, column %3 starts no character, and is not in the "
                      "Base64 alphabet.")
                .arg(QStringLiteral("%1").arg(r.codePoint, 2, 16, QChar(u'0')).toUpper(), line, column);
        if (const QString kind = InvisibleKind(r.codePoint); !kind.isEmpty())
            //: %2 is the name of the character's kind, such as "format character".
            return tr("It is not Base64: the invisible character U+%1 (%2) on line %3, column %4 is not in the Base64 "
                      "alphabet.")
                .arg(CodePoint(r.codePoint), kind, line, column);
        // fromUcs4 also handles a character above U+FFFF, which takes two UTF-16 units and would
        // not fit one QChar.
        return tr("It is not Base64: the character '%1' (U+%2) on line %3, column %4 is not in the Base64 alphabet.")
            .arg(QString::fromUcs4(&r.codePoint, 1), CodePoint(r.codePoint), line, column);
    }

    static QString Detail(const Refusal& r) {
        switch (r.detail) {
            case RefusalDetail::None: return {};
            case RefusalDetail::DecodesTooFew:
                // Never 32 or more, so the English reads right for every count.
                return tr("It decodes to only %Ln of the 32 bytes or more that an encrypted message has: 16 of IV "
                          "and at least one block of 16.", nullptr, Count(r.decodedLength));
            // For example, 40 bytes are two blocks of 16 with 8 left over.
            case RefusalDetail::DecodesNotBlocks:
                return tr("It decodes to %Ln bytes, which is not a multiple of 16; an encrypted message is the IV "
                          "and whole blocks of 16.", nullptr, Count(r.decodedLength));
            case RefusalDetail::NotInAlphabet: return NotInAlphabet(r);
            // A byte needs at least two Base64 characters, so '=' can only be the third or fourth
            // of its group.
            case RefusalDetail::MisplacedPadding:
                return tr("It is not Base64: the padding '=' on line %1, column %2 stands where no group of four "
                          "characters can end.")
                    .arg(Number(r.line), Number(r.column));
            // The place given is that of the '=', not of the text after it.
            case RefusalDetail::DataAfterPadding:
                return tr("It is not Base64: more text follows the padding '=' on line %1, column %2, which ends a "
                          "Base64 text.")
                    .arg(Number(r.line), Number(r.column));
            // No place is given, since the count is what is wrong: 46 characters are 11 groups and
            // 2 over.
            case RefusalDetail::IncompleteGroup:
                return tr("It is not Base64: Base64 comes in groups of four characters, and the last group here is "
                          "not whole.");
            // In "QR==" two characters carry 12 bits for one byte, so the last 4 must be zero; R
            // is 17, binary 010001, and leaves a 1 there. "QQ==" is the proper form.
            case RefusalDetail::StrayBits:
                return tr("It is not Base64: the character '%1' on line %2, column %3, before the padding, carries "
                          "bits that no byte uses.")
                    .arg(QString::fromUcs4(&r.codePoint, 1), Number(r.line), Number(r.column));
        }
        return {};
    }
};

}  // namespace

QString TranslateTitle(std::string_view title) { return Words::Title(title); }

// The window also calls this without TranslateTitle, for an edit a long box refuses: the failure's
// title is then empty, and the box's own name heads the message.
QString TranslateText(const Failure& failure) { return Words::Failure(failure); }

}  // namespace vantrel::failure_text

/*
 * Turns a failure's English words into the user's language when they are asked for, using the
 * English text itself as the key of the lookup. A failure gives either one plain text, which takes
 * a single lookup, or a tree of patterns, which is worked from its leaves up so that each argument
 * is ready before the sentence around it is filled. Nothing is cached, so each call follows the
 * translators installed at that moment. The table of marked texts takes no part in a lookup: it
 * shows the strings to Qt's extraction tools and lets a caller list them.
 */
#include "ui/failure_text.h"

#include <QCoreApplication>
#include <string>
#include <vector>

namespace vantrel::failure_text {

// The macro leaves the literal as it is and only marks it. Its context is spelled out because the
// extraction tool reads the source, and it must stay equal to kContext, or the lookup in Translate
// misses and the English shows.
const char* const kLoneSurrogateInPassword = QT_TRANSLATE_NOOP(
    "vantrel::Failure",
    "The password cannot be used: its character %1 is half of a UTF-16 surrogate pair (U+%2) without its other "
    "half. No keyboard types such a character and it has no bytes to make a key from. Type the password again.");

namespace {

// The engine's texts, as engine/failure_texts.h has them, marked for
// Qt's translation tools; and the window's own failures. Not constexpr: the
// window's failure is a variable of its own, which GCC 14 does not let a
// constant expression read.
const char* const kTranslatableTexts[] = {
    QT_TRANSLATE_NOOP("vantrel::Failure", "Encrypt"),
    QT_TRANSLATE_NOOP("vantrel::Failure", "Decrypt"),
    QT_TRANSLATE_NOOP("vantrel::Failure", "There is not enough memory for a message this long."),
    QT_TRANSLATE_NOOP("vantrel::Failure", "The system's random source failed, so no IV could be drawn and no message was made."),
    QT_TRANSLATE_NOOP("vantrel::Failure", "The cryptographic library failed; no message was made."),
    QT_TRANSLATE_NOOP("vantrel::Failure", "The cryptographic library failed; nothing was decrypted."),
    QT_TRANSLATE_NOOP("vantrel::Failure", "Derived key too long"),
    QT_TRANSLATE_NOOP("vantrel::Failure",
                      "There is nothing to decrypt: the box for the encrypted message is empty. Press Encrypt first, or paste an "
                      "encrypted message in."),
    QT_TRANSLATE_NOOP("vantrel::Failure",
                      "This is not an encrypted message: it is far too short. An encrypted message is the Base64 text that Encrypt "
                      "writes, at least 44 characters long. %1"),
    QT_TRANSLATE_NOOP("vantrel::Failure",
                      "This looks like two encrypted messages pasted together, or one pasted twice: a message ends with its '=' %1, "
                      "and more text follows. Decrypt one at a time. %2"),
    QT_TRANSLATE_NOOP("vantrel::Failure",
                      "This text holds %1 %2, which an encrypted message never has: it has only letters, digits, '+' and '/', and "
                      "'=' at its end. Delete that character, or copy the message again. %3"),
    QT_TRANSLATE_NOOP("vantrel::Failure",
                      "This encrypted message is not whole: part of it is missing, or something was added to it. Copy the whole "
                      "message again, from its first character to its last. %1"),
    QT_TRANSLATE_NOOP("vantrel::Failure",
                      "This encrypted message seems cut short: its end is missing. Copy the whole message again, from its first "
                      "character to its last. %1"),
    QT_TRANSLATE_NOOP("vantrel::Failure", "This encrypted message has been changed: it is not as Encrypt writes it. Copy the whole message again. %1"),
    QT_TRANSLATE_NOOP("vantrel::Failure", "It decodes to %1; an encrypted message has at least 32 (16 of IV and one block of 16)."),
    QT_TRANSLATE_NOOP("vantrel::Failure", "It decodes to %1, which is not a multiple of 16; an encrypted message is the IV and whole blocks of 16."),
    QT_TRANSLATE_NOOP("vantrel::Failure", "It is not Base64: %1 %2 is not in the Base64 alphabet."),
    QT_TRANSLATE_NOOP("vantrel::Failure", "It is not Base64: the padding '=' %1 stands where no group of four characters can end."),
    QT_TRANSLATE_NOOP("vantrel::Failure", "It is not Base64: more text follows the padding '=' %1, which ends a Base64 text."),
    QT_TRANSLATE_NOOP("vantrel::Failure", "It is not Base64: Base64 comes in groups of four characters, and the last group here is not whole."),
    QT_TRANSLATE_NOOP("vantrel::Failure", "It is not Base64: %1 %2 before the padding carries bits that no byte uses."),
    QT_TRANSLATE_NOOP("vantrel::Failure", "%1 byte"),
    QT_TRANSLATE_NOOP("vantrel::Failure", "%1 bytes"),
    QT_TRANSLATE_NOOP("vantrel::Failure", "at position %1"),
    QT_TRANSLATE_NOOP("vantrel::Failure", "the character '%1'"),
    QT_TRANSLATE_NOOP("vantrel::Failure", "the character '%1' (U+%2)"),
    QT_TRANSLATE_NOOP("vantrel::Failure", "the byte 0x%1"),
    QT_TRANSLATE_NOOP("vantrel::Failure", "the control character U+%1"),
    QT_TRANSLATE_NOOP("vantrel::Failure", "the invisible character U+%1"),
    QT_TRANSLATE_NOOP("vantrel::Failure", "the invisible character U+%1 (%2)"),
    kLoneSurrogateInPassword,
};

// The engine's texts are UTF-8, which is what translate() takes its source as.
std::string Translate(const std::string& english) {
    // A key with no translation comes back unchanged, so a text that differs from its marked form
    // by one character stays English. The lookup reads up to the first zero byte.
    return QCoreApplication::translate(kContext, english.c_str()).toStdString();
}

// Recurses once per level and ends at literals and at patterns without arguments. "It is not
// Base64: %1 %2 is not in the Base64 alphabet." with "the character '%1'" around a literal # and
// "at position %1" around a literal 5 first yields "the character '#'" and "at position 5", then
// the whole sentence.
std::string TranslateTree(const UserText& text) {
    // Returned before any lookup: a literal that happened to read "Encrypt" would otherwise be
    // translated.
    if (text.literal) return text.pattern;
    std::vector<std::string> arguments;
    arguments.reserve(text.arguments.size());
    for (const UserText& argument : text.arguments) arguments.push_back(TranslateTree(argument));
    // The pattern is looked up while its %1 is still in place, since a filled sentence matches no
    // key.
    return FillPattern(Translate(text.pattern), arguments);
}

}  // namespace

// The copy gives the view the terminating zero that the lookup needs.
QString TranslateTitle(std::string_view title) { return QString::fromStdString(Translate(std::string(title))); }

QString TranslateText(const Failure& failure) {
    // An empty pattern means the failure carries no tree. Where both are present, the tree is used
    // and the plain text ignored.
    return QString::fromStdString(failure.message.pattern.empty() ? Translate(failure.text)
                                                                   : TranslateTree(failure.message));
}

// A view of the static table, not a copy, so it stays valid while the program runs. The entries
// are the English keys, not translations.
std::span<const char* const> ListTranslatableTexts() { return kTranslatableTexts; }

}  // namespace vantrel::failure_text

// A failure of one of the engine's calls, as a value: what went wrong and
// the facts the user needs, in no language. It comes back in the call's
// result, and the window words it and shows it once the call has returned.
#pragma once

#include <cstddef>
#include <string>

namespace vantrel {

enum class ErrorSeverity { Warning, Error };

enum class FailureKind {
    NotEnoughMemory,        // memory ran out for a message this long
    RandomSourceFailed,     // no IV could be drawn, so no message was made
    LibraryFailed,          // the cryptographic library failed
    DerivedKeyTooLong,      // a key derivation was asked for more than it gives
    NotAnEncryptedMessage,  // the refusal says why
    // The window's own: the password holds half a UTF-16 surrogate pair,
    // the refusal's column and codePoint give its place and its unit.
    PasswordHasLoneSurrogate,
    // The window's own: a paste or a drop would make the password longer
    // than a password can be, the refusal's column characters long.
    PasswordTooLong,
};

// Why a text is not an encrypted message: first what it looks like...
enum class RefusalKind {
    NothingToDecrypt,   // white space alone, or nothing
    HexadecimalDigits,  // 32 or 64 hexadecimal digits alone: a key or an IV
    TypedText,          // words with spaces between them on one line
    FarTooShort,        // shorter than any message
    PastedTogether,     // more text after the padding that ends a message
    HoldsCharacter,     // a character that no message has
    NotWhole,           // whole Base64, but too few bytes or not whole blocks
    CutShort,           // Base64 that stops where a message would go on
    Changed,            // Base64 that no encoder writes
};

// ...then what the decoder found, for the expert.
enum class RefusalDetail {
    None,
    DecodesTooFew,     // fewer bytes than a message has: decodedLength
    DecodesNotBlocks,  // not the IV and whole blocks: decodedLength
    NotInAlphabet,     // the character at line, column
    MisplacedPadding,  // '=' at line, column, where no group can end
    DataAfterPadding,  // more text after the '=' at line, column
    IncompleteGroup,   // the last group of four is not whole
    StrayBits,         // the character at line, column carries bits no byte uses
};

struct Refusal {
    RefusalKind kind = RefusalKind::NothingToDecrypt;
    RefusalDetail detail = RefusalDetail::None;
    // Where the detail's character stands, from 1, counted in characters;
    // a line ends at CR LF, or at LF or CR alone.
    std::size_t line = 0, column = 0;
    // That character's code point; where strayByte is set, a byte that
    // starts no UTF-8 character.
    char32_t codePoint = 0;
    bool strayByte = false;
    std::size_t decodedLength = 0;  // bytes the text decodes to
    std::size_t digits = 0;         // hexadecimal digits, for HexadecimalDigits

    bool operator==(const Refusal&) const = default;
};

struct Failure {
    std::string title;  // names the operation: "Encrypt", "Decrypt", "CreateKeyPBKDF1"
    FailureKind kind = FailureKind::LibraryFailed;
    ErrorSeverity severity = ErrorSeverity::Error;
    Refusal refusal = {};
};

}  // namespace vantrel

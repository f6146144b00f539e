// Every English text and pattern that the engine's failures are made of, in
// one place: the window's translations are made from this list. A new text
// goes here, and into kFailureTexts; the window's tests find any text that
// its translations lack.
#pragma once

namespace vantrel::failure_texts {

// The operations a failure's title names.
inline constexpr const char* kEncrypt = "Encrypt";
inline constexpr const char* kDecrypt = "Decrypt";

// A press's failures.
inline constexpr const char* kNotEnoughMemory = "There is not enough memory for a message this long.";
inline constexpr const char* kRandomSourceFailed =
    "The system's random source failed, so no IV could be drawn and no message was made.";
inline constexpr const char* kLibraryFailedEncrypting = "The cryptographic library failed; no message was made.";
inline constexpr const char* kLibraryFailedDecrypting = "The cryptographic library failed; nothing was decrypted.";
// The report of a key derivation asked for more than it can give.
inline constexpr const char* kDerivedKeyTooLong = "Derived key too long";

// Why a text is not an encrypted message: first in plain words, the last
// argument being the detail below.
inline constexpr const char* kNothingToDecrypt =
    "There is nothing to decrypt: the box for the encrypted message is empty. Press Encrypt first, or paste an "
    "encrypted message in.";
inline constexpr const char* kFarTooShort =
    "This is not an encrypted message: it is far too short. An encrypted message is the Base64 text that Encrypt "
    "writes, at least 44 characters long. %1";
inline constexpr const char* kPastedTogether =
    "This looks like two encrypted messages pasted together, or one pasted twice: a message ends with its '=' %1, "
    "and more text follows. Decrypt one at a time. %2";
inline constexpr const char* kHoldsCharacter =
    "This text holds %1 %2, which an encrypted message never has: it has only letters, digits, '+' and '/', and "
    "'=' at its end. Delete that character, or copy the message again. %3";
inline constexpr const char* kNotWhole =
    "This encrypted message is not whole: part of it is missing, or something was added to it. Copy the whole "
    "message again, from its first character to its last. %1";
inline constexpr const char* kCutShort =
    "This encrypted message seems cut short: its end is missing. Copy the whole message again, from its first "
    "character to its last. %1";
inline constexpr const char* kChanged =
    "This encrypted message has been changed: it is not as Encrypt writes it. Copy the whole message again. %1";

// The detail, as an expert would put it.
inline constexpr const char* kDecodesTooFew =
    "It decodes to %1; an encrypted message has at least 32 (16 of IV and one block of 16).";
inline constexpr const char* kDecodesNotBlocks =
    "It decodes to %1, which is not a multiple of 16; an encrypted message is the IV and whole blocks of 16.";
inline constexpr const char* kNotInAlphabet = "It is not Base64: %1 %2 is not in the Base64 alphabet.";
inline constexpr const char* kMisplacedPadding =
    "It is not Base64: the padding '=' %1 stands where no group of four characters can end.";
inline constexpr const char* kDataAfterPadding =
    "It is not Base64: more text follows the padding '=' %1, which ends a Base64 text.";
inline constexpr const char* kIncompleteGroup =
    "It is not Base64: Base64 comes in groups of four characters, and the last group here is not whole.";
inline constexpr const char* kStrayBits = "It is not Base64: %1 %2 before the padding carries bits that no byte uses.";

// The pieces of the detail: a count of bytes, a position, a character.
inline constexpr const char* kOneByte = "%1 byte";
inline constexpr const char* kBytes = "%1 bytes";
inline constexpr const char* kAtPosition = "at position %1";
inline constexpr const char* kCharacter = "the character '%1'";
inline constexpr const char* kCharacterWithCode = "the character '%1' (U+%2)";
inline constexpr const char* kByte = "the byte 0x%1";
inline constexpr const char* kControlCharacter = "the control character U+%1";
inline constexpr const char* kInvisibleCharacter = "the invisible character U+%1";
inline constexpr const char* kNamedInvisibleCharacter = "the invisible character U+%1 (%2)";

inline constexpr const char* kFailureTexts[] = {
    kEncrypt,          kDecrypt,           kNotEnoughMemory,    kRandomSourceFailed,
    kLibraryFailedEncrypting, kLibraryFailedDecrypting, kDerivedKeyTooLong, kNothingToDecrypt,
    kFarTooShort,      kPastedTogether,    kHoldsCharacter,     kNotWhole,
    kCutShort,         kChanged,           kDecodesTooFew,      kDecodesNotBlocks,
    kNotInAlphabet,    kMisplacedPadding,  kDataAfterPadding,   kIncompleteGroup,
    kStrayBits,        kOneByte,           kBytes,              kAtPosition,
    kCharacter,        kCharacterWithCode, kByte,               kControlCharacter,
    kInvisibleCharacter, kNamedInvisibleCharacter,
};

}  // namespace vantrel::failure_texts

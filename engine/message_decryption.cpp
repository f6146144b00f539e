#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>

#include "crypto/base64.h"
#include "crypto/crypto_service.h"
#include "crypto/secure_memory.h"
#include "engine/encoding.h"
#include "engine/message_cipher.h"
#include "engine/refusal_reason.h"
#include "engine/text_bytes.h"

namespace vantrel {
namespace {

constexpr std::uint8_t kMaxPadByte = 16;

Failure DecryptFailure(UserText text) { return MakeFailure(basFailureTexts::kDecrypt, std::move(text)); }

DecryptResult FailedDecryption(Failure failure) {
    DecryptResult result;
    result.failure = std::move(failure);
    return result;
}

// The decoded message becomes the text where it stands. The Base64 is
// decoded, a slice at a time, into the string that the result will hold,
// and each slice's bytes, still in the processor's cache, are decrypted in
// place, their UTF-8 checked and moved up over the IV. Only a text with bytes
// that are not UTF-8 is converted into a string of its own.
constexpr std::size_t kSliceCharacters = 64 * 1024;
static_assert(kSliceCharacters % 4 == 0 && kSliceCharacters / 4 * 3 % kCipherBlockLength == 0);
// The longest UTF-8 character, which may run on past the bytes decrypted.
constexpr std::size_t kLongestCharacter = 4;

// Decrypts a decoded message's body where it stands as its bytes come, and
// moves its valid UTF-8 up over the IV.
class BodyDecrypter {
public:
    BodyDecrypter(std::uint8_t* bytes, const ByteBuffer& key) : bytes_(bytes) {
        cipherWorks_ = key.size() == kMessageKeyLength && cipher_.Start(key.data(), bytes, false) == 0;
    }

    // The message's bytes are decoded up to decodedEnd: decrypts their whole
    // blocks, and moves up the characters that surely end among them.
    void Advance(std::size_t decodedEnd) {
        Decrypt((decodedEnd - kIvLength) / kCipherBlockLength * kCipherBlockLength);
        if (decrypted_ > kLongestCharacter) MoveUp(decrypted_, decrypted_ - kLongestCharacter);
    }

    // All m bytes are decoded: false if the cipher failed.
    bool FinishBody(std::size_t m) {
        Decrypt(m - kIvLength);
        return cipherWorks_ && cipher_.Finish() == 0;
    }

    // The text is the body's first textLength bytes: true when it is all
    // valid UTF-8, and so stands moved up at the front.
    bool FinishText(std::size_t textLength) {
        MoveUp(textLength, textLength);
        if (moved_ == textLength) return true;
        // The part already moved up is put back, for the conversion.
        std::memmove(bytes_ + kIvLength, bytes_, moved_);
        return false;
    }

private:
    void Decrypt(std::size_t bodyEnd) {
        std::uint8_t* const body = bytes_ + kIvLength;
        if (cipherWorks_ && bodyEnd > decrypted_)
            cipherWorks_ = cipher_.Update(body + decrypted_, body + decrypted_, bodyEnd - decrypted_) == 0;
        decrypted_ = std::max(decrypted_, bodyEnd);
    }

    // Checks the body's bytes before `end` from moved_ on, as far as `limit`
    // or just past it, and moves the valid ones up; a stray byte stops it.
    void MoveUp(std::size_t end, std::size_t limit) {
        if (stray_ || limit <= moved_) return;
        std::uint8_t* const body = bytes_ + kIvLength;
        const std::size_t valid = ValidUtf8PrefixLength({body, end}, moved_, limit);
        std::memmove(bytes_ + moved_, body + moved_, valid - moved_);
        moved_ = valid;
        stray_ = valid < limit;
    }

    std::uint8_t* const bytes_;
    crypto::Aes128CbcStream cipher_;
    bool cipherWorks_ = false;
    std::size_t decrypted_ = 0;  // body bytes decrypted
    std::size_t moved_ = 0;      // body bytes checked and moved up
    bool stray_ = false;
};

// Fills result, or leaves it empty and gives the failure's text.
std::optional<Failure> OpenMessage(std::string_view encryptedMessage, std::string_view password,
                                   KeyDerivationMethod method, DecryptResult& result) {
    const char* const text = encryptedMessage.data();
    const std::size_t length = encryptedMessage.size();
    // A text that does not start with a slice of whole groups of the
    // alphabet alone (blank space in front of it, lines, a short text) is
    // measured whole first: then nothing the size of its blank space is made.
    const std::size_t firstSlice = std::min(kSliceCharacters, length);
    const crypto::Base64Decoding first = crypto::DecodeBase64(nullptr, 0, text, firstSlice);
    bool decodeWholeText = first.fault != crypto::Base64Fault::None || first.length != firstSlice / 4 * 3;
    crypto::Base64Decoding decoding;
    if (decodeWholeText) {
        decoding = crypto::DecodeBase64(nullptr, 0, text, length);
        if (decoding.fault != crypto::Base64Fault::None)
            return DecryptFailure(DescribeRefusedMessage(encryptedMessage, decoding, 0));
    }
    // Base64 gives at most 3 bytes for 4 characters. Wiping storage, which
    // a long text gets huge pages for before it is touched.
    SecretString messageBytes(decodeWholeText ? decoding.length : length / 4 * 3 + 3, '\0');
    auto* const bytes = reinterpret_cast<std::uint8_t*>(messageBytes.data());
    const ByteBuffer passwordBytes = TextToBytes(password);
    DerivedKey derived;
    const ByteBuffer& key = derived.key;
    std::optional<BodyDecrypter> decrypter;
    // False when the derivation itself refused, with its failure in derived.
    const auto startDecrypter = [&] {
        derived = DeriveMessageKey(method, passwordBytes, std::span<const std::uint8_t>(bytes, kIvLength));
        if (derived.failure) return false;
        decrypter.emplace(bytes, key);
        return true;
    };
    // What was decoded or decrypted of a refused text goes, wiped, with
    // messageBytes.
    const auto refuse = [&](const crypto::Base64Decoding& decoding, std::size_t m) {
        return DecryptFailure(DescribeRefusedMessage(encryptedMessage, decoding, m));
    };
    const auto keyRefused = [&] { return std::move(derived.failure); };

    // Slice by slice while each but the last is whole groups of the alphabet
    // alone: then each slice decodes as it would within the whole text, and
    // a fault in it is the text's. White space or padding in an earlier slice
    // sends the text the one-pass way whole.
    std::size_t m = 0;
    for (std::size_t at = 0; !decodeWholeText && at < length; at += kSliceCharacters) {
        const std::size_t slice = std::min(kSliceCharacters, length - at);
        const bool last = at + slice == length;
        decoding = crypto::DecodeBase64(bytes + m, messageBytes.size() - m, text + at, slice);
        if (decoding.fault == crypto::Base64Fault::BadCharacter ||
            (last && decoding.fault != crypto::Base64Fault::None)) {
            decoding.offset += at;
            return refuse(decoding, 0);
        }
        // Fewer bytes than 3 for every 4 characters: white space or padding.
        if (!last && (decoding.fault != crypto::Base64Fault::None || decoding.length != slice / 4 * 3)) {
            decodeWholeText = true;
            break;
        }
        m += decoding.length;
        if (!decrypter && m >= kIvLength && !last && !startDecrypter()) return keyRefused();
        if (decrypter && !last) decrypter->Advance(m);
    }
    if (decodeWholeText) {
        decrypter.reset();
        decoding = crypto::DecodeBase64(bytes, messageBytes.size(), text, length);
        if (decoding.fault != crypto::Base64Fault::None) return refuse(decoding, 0);
        m = decoding.length;
    }
    if (m < kMinMessageLength || m % kCipherBlockLength != 0) return refuse(decoding, m);
    if (!decrypter && !startDecrypter()) return keyRefused();
    if (!decrypter->FinishBody(m)) return DecryptFailure(MakeText(basFailureTexts::kLibraryFailedDecrypting));
    result.keyHex = basTessarine::BytesToHex(key);

    // Only a last byte above 16 counts as bad padding; 0 removes nothing, and
    // the other pad bytes are not compared. This rule is the format's own: a
    // message made by this program or by a standard PKCS #7 tool always ends
    // in a valid pad byte, and the leniency shows only with messages made
    // otherwise.
    const std::uint8_t* const body = bytes + kIvLength;
    const std::uint8_t padByte = body[m - kIvLength - 1];
    result.padByteValid = padByte <= kMaxPadByte;
    const std::size_t textLength = result.padByteValid ? m - kIvLength - padByte : m - kIvLength;
    if (!decrypter->FinishText(textLength)) {
        // Bytes that are not UTF-8: the text is converted.
        result.plaintext = BytesToText({body, textLength});
        return std::nullopt;
    }
    // What stands after the text (its last bytes, the padding) stays in the
    // string's storage, which is wiped whole when it goes.
    messageBytes.resize(textLength);
    result.plaintext = std::move(messageBytes);
    return std::nullopt;
}

}  // namespace

DecryptResult DecryptMessage(std::string_view encryptedMessage, std::string_view password,
                             KeyDerivationMethod method) noexcept {
    DecryptResult result;
    try {
        if (std::optional<Failure> failure = OpenMessage(encryptedMessage, password, method, result))
            return FailedDecryption(std::move(*failure));
    } catch (const std::bad_alloc&) {
        // Every buffer, the decrypted text and the result's key among them,
        // wipes itself as it goes.
        return FailedDecryption(DecryptFailure(MakeText(kNotEnoughMemoryText)));
    }
    return result;
}

}  // namespace vantrel

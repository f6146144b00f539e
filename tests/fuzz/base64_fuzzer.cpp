// Base64ToBytes over arbitrary text, and the round trip through BytesToBase64
// over arbitrary bytes:
// - whatever the decoder accepts re-encodes to the same text, white space
//   aside (so no two texts decode alike); white space changes nothing; and
//   a refusal decodes nothing and places its fault within the text;
// - Base64ToBytes(BytesToBase64(x)) == x, on one line and wrapped at 76;
// - the same checks hold on the input with its runs expanded (ExpandRuns),
//   texts of megabytes;
// - OpenSSL's own decoder (EVP_DecodeUpdate), which is more lenient, takes
//   every text that Base64ToBytes takes, to the same bytes.
#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/encoding.h"

namespace {

void Fail(const char* why) {
    std::fprintf(stderr, "%s\n", why);
    std::abort();
}

// OpenSSL's decoding of the whole text, or nothing when it refuses it.
std::optional<std::vector<std::uint8_t>> DecodeWithOpenSsl(std::string_view text) {
    const std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> context(EVP_ENCODE_CTX_new(),
                                                                                 EVP_ENCODE_CTX_free);
    if (!context) Fail("no OpenSSL decoding context");
    EVP_DecodeInit(context.get());
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 80);
    int written = 0, last = 0;
    if (EVP_DecodeUpdate(context.get(), bytes.data(), &written, reinterpret_cast<const unsigned char*>(text.data()),
                         static_cast<int>(text.size())) < 0 ||
        EVP_DecodeFinal(context.get(), bytes.data() + written, &last) < 0)
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(written + last));
    return bytes;
}

// A byte 0xFF stands for the byte after it repeated 65536 times (0xFE: 4099
// times, a count of no whole groups and longer than a gathered chunk), so that
// inputs under the fuzzer's length cap reach texts of megabytes with long
// runs, of white space above all, where a decoder that looks at a character
// more than once turns slow enough to time out.
std::string ExpandRuns(std::string_view input) {
    constexpr std::size_t kMost = std::size_t{2} << 20;
    std::string text;
    for (std::size_t i = 0; i < input.size() && text.size() < kMost; ++i) {
        if ((input[i] == '\xFF' || input[i] == '\xFE') && i + 1 < input.size()) {
            text.append(input[i] == '\xFF' ? 65536 : 4099, input[i + 1]);
            ++i;
        } else {
            text += input[i];
        }
    }
    return text;
}

void CheckDecoding(std::string_view text) {
    using namespace vantrel::basTessarine;
    std::string compact(text);
    compact.erase(std::remove_if(compact.begin(), compact.end(), vantrel::crypto::IsBase64Space), compact.end());

    vantrel::crypto::Base64Decoding decoding;
    const vantrel::ByteBuffer decoded = Base64ToBytes(text, &decoding);
    const bool refused = decoding.fault != vantrel::crypto::Base64Fault::None;
    if (refused && (!decoded.empty() || decoding.offset > text.size()))
        Fail("decoded a refused text, or placed its fault outside it");
    if (decoded.empty() && !refused && !compact.empty()) Fail("decoded nothing from a text with no fault");
    if (decoded != Base64ToBytes(compact)) Fail("white space changed what the text decodes to");
    if (!decoded.empty() && BytesToBase64(decoded) != compact)
        Fail("what Base64ToBytes accepted does not re-encode to the same text");
    const std::optional<std::vector<std::uint8_t>> theirs = DecodeWithOpenSsl(text);
    if (!refused && (!theirs || !std::equal(decoded.begin(), decoded.end(), theirs->begin(), theirs->end())))
        Fail("OpenSSL's decoder refuses the text, or decodes it to other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel::basTessarine;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckDecoding(text);
    if (text.find_first_of("\xFE\xFF") != std::string_view::npos) CheckDecoding(ExpandRuns(text));

    const std::span<const std::uint8_t> bytes(data, size);
    const std::string encoded = BytesToBase64(bytes);
    std::string wrapped;
    for (std::size_t i = 0; i < encoded.size(); i += 76) wrapped += encoded.substr(i, 76) + "\r\n";
    for (const std::string_view form : {std::string_view(encoded), std::string_view(wrapped)}) {
        const vantrel::ByteBuffer back = Base64ToBytes(form);
        if (!std::equal(back.begin(), back.end(), bytes.begin(), bytes.end()))
            Fail("Base64ToBytes(BytesToBase64(x)) is not x");
    }
    return 0;
}

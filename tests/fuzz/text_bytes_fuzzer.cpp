// BytesToText over arbitrary bytes: always valid UTF-8, and every byte is
// there in the text, either in its valid UTF-8 sequence or as the one
// Windows-1252 character it stands for. Nothing dropped, nothing added.
#include <cstdio>
#include <cstdlib>

#include "engine/text_bytes.h"
#include "fuzz/text_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const vantrel::SecretString text = vantrel::BytesToText(bytes);
    if (!vantrel::fuzz::IsValidUtf8(text)) {
        std::fputs("BytesToText gave text that is not valid UTF-8\n", stderr);
        std::abort();
    }
    if (text != vantrel::fuzz::ReferenceBytesToText(bytes)) {
        std::fputs("BytesToText differs from the iconv reading of the same bytes\n", stderr);
        std::abort();
    }
    return 0;
}

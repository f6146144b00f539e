/*
 * Builds repeatable text by cycling through a fixed word list, one CR LF line at a time, then
 * trims it to the requested size.
 */
#include "message_text.h"

namespace vantrel::bench {

std::string MakeMessageText(std::size_t length) {
    static const std::string kWords[] = {"the", "quick", "brown", "fox", "jumps", "over", "a", "lazy", "dog",
                                         "café", "and", "keeps", "running", "into", "the", "night"};
    std::string text;
    text.reserve(length + 96);
    std::size_t word = 0;
    while (text.size() < length) {
        std::string line;
        // Sizes are in bytes. Staying below 76 leaves room for the space, so the resize only ever
        // adds dots.
        while (line.size() + kWords[word % std::size(kWords)].size() < 76)
            line += kWords[word++ % std::size(kWords)] + ' ';
        line.resize(76, '.');
        text += line + "\r\n";
    }
    // Cut on a character boundary, padding with ASCII to the exact length.
    text.resize(length);
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0x80) != 0) text.pop_back();
    text.resize(length, '.');
    return text;
}

}  // namespace vantrel::bench

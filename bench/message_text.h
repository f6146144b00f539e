// Messages for the benchmarks: text as people paste it.
#pragma once

#include <cstddef>
#include <string>

namespace vantrel::bench {

// Exactly length bytes of UTF-8 prose in lines of 76 bytes ended by
// CR LF, mostly ASCII with an accented letter in every line.
std::string MakeMessageText(std::size_t length);

}  // namespace vantrel::bench

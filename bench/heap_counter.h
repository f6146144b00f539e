// Counts the bytes on the heap, for the peak-memory benchmarks: every
// operator new and delete of this binary passes through here, and so, once
// CountOpenSslAllocations has run, does libcrypto's own allocation.
#pragma once

#include <cstddef>

namespace vantrel::bench {

// Must run before libcrypto allocates anything; false if it was too late.
bool CountOpenSslAllocations();

std::size_t HeapInUse();
// The most that was in use since the last ResetHeapPeak.
std::size_t HeapPeak();
void ResetHeapPeak();

}  // namespace vantrel::bench

// What the cryptographic service's operations give back. Counts and statuses
// are signed 64-bit integers, so that messages beyond 2 GiB still measure
// right: a status is 0 on success and negative on failure; a count is the
// number of characters or bytes, and zero or less means there is nothing to use.
#pragma once

#include <cstdint>

namespace vantrel::crypto {

constexpr std::int64_t kFailed = -1;

}  // namespace vantrel::crypto

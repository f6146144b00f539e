/*
 * Makes two independent system calls, the second even when the first fails, and reports success
 * only if both worked.
 */
#include "ui/process_hardening.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace vantrel::process_hardening {

bool ForbidCoreDumpsAndTracing() noexcept {
    const rlimit noCore{0, 0};
    const bool limited = setrlimit(RLIMIT_CORE, &noCore) == 0;
    const bool undumpable = prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return limited && undumpable;
}

}  // namespace vantrel::process_hardening

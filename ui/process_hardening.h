// The program's memory holds passwords, keys and messages while it runs. A
// core file would carry them to disk, and a debugger of the same user could
// read them out of the live process.
#pragma once

namespace vantrel::process_hardening {

// Sets the core file limit to 0 (soft and hard, so that no later change can
// raise it) and marks the process as not dumpable, which also keeps other
// processes of the same user from tracing it or reading its memory. Call it
// first in main, before any secret exists. False when either step failed.
bool ForbidCoreDumpsAndTracing() noexcept;

}  // namespace vantrel::process_hardening

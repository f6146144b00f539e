// The report through which a key derivation tells the user of a request it
// cannot meet (a PBKDF1 key longer than one digest). The engine never shows
// anything itself: the program installs a report that does. Every failure of
// EncryptMessage and DecryptMessage comes back in their results instead.
#pragma once

#include <string_view>

#include "engine/failure.h"

namespace vantrel {

class ErrorReport {
public:
    virtual ~ErrorReport() = default;
    // title names the operation ("CreateKeyPBKDF1"); text says what went wrong.
    virtual void ReportError(std::string_view title, std::string_view text, ErrorSeverity severity) = 0;
};

// Installs the report the engine uses from now on; nullptr restores the
// default, which writes one line to standard error. Returns the previous one
// (nullptr for the default). The program has one thread, so no locking.
ErrorReport* SetErrorReport(ErrorReport* report);

// Sends one failure to the installed report.
void ReportError(std::string_view title, std::string_view text, ErrorSeverity severity);

}  // namespace vantrel

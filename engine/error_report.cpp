/*
 * Sends errors and warnings to one process-wide report: the installed one or, while that pointer
 * is null, a default that writes to standard error.
 */
#include "engine/error_report.h"

#include <cstdio>

namespace vantrel {
namespace {

class StandardErrorReport final : public ErrorReport {
public:
    void ReportError(std::string_view title, std::string_view text, ErrorSeverity severity) override {
        // A string_view need not end in a null, so its length goes along as the int that %.*s
        // takes.
        std::fprintf(stderr, "%s: %.*s: %.*s\n", severity == ErrorSeverity::Error ? "error" : "warning",
                     static_cast<int>(title.size()), title.data(), static_cast<int>(text.size()),
                     text.data());
    }
};

StandardErrorReport defaultReport;
ErrorReport* installedReport = nullptr;

}  // namespace

ErrorReport* SetErrorReport(ErrorReport* report) {
    ErrorReport* previous = installedReport;
    // Only the pointer is kept: the report must outlive its installation.
    installedReport = report;
    return previous;
}

void ReportError(std::string_view title, std::string_view text, ErrorSeverity severity) {
    (installedReport != nullptr ? *installedReport : static_cast<ErrorReport&>(defaultReport))
        .ReportError(title, text, severity);
}

}  // namespace vantrel

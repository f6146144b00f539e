// An error report that remembers what the engine told it, installed for the
// lifetime of the object.
#pragma once

#include <string>
#include <vector>

#include "engine/error_report.h"

namespace vantrel::testing {

class RecordingReport final : public ErrorReport {
public:
    struct Entry {
        std::string title, text;
        ErrorSeverity severity;
    };

    RecordingReport() : previous_(SetErrorReport(this)) {}
    ~RecordingReport() override { SetErrorReport(previous_); }

    void ReportError(std::string_view title, std::string_view text, ErrorSeverity severity) override {
        entries.push_back({std::string(title), std::string(text), severity});
    }

    std::vector<Entry> entries;

private:
    ErrorReport* previous_;
};

}  // namespace vantrel::testing

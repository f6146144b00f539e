#include "ui/failure_text.h"

#include <QCoreApplication>
#include <string>

namespace vantrel::basFailureText {
namespace {

constexpr const char* kContext = "vantrel::Failure";

// The engine's texts are UTF-8, which is what translate() takes its source as.
QString Translate(std::string_view english) {
    return QCoreApplication::translate(kContext, std::string(english).c_str());
}

}  // namespace

QString TranslateTitle(std::string_view title) { return Translate(title); }

QString TranslateText(const Failure& failure) { return Translate(failure.text); }

}  // namespace vantrel::basFailureText

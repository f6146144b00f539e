// The program in the user's language: Qt's own texts (the boxes' context
// menu, the message boxes' buttons) from Qt's translations, and the window's
// from the program's, built into it.
#pragma once

#include <QLocale>

class QCoreApplication;

namespace vantrel::translations {

// Installs on application the translations for locale's languages, in the
// user's order of preference, that Qt and the program have. Once installed
// they stay for the application's life. Returns whether the program's own
// texts were found in one of them; English needs none.
bool InstallTranslations(QCoreApplication& application, const QLocale& locale = QLocale());

}  // namespace vantrel::translations

/*
 * Tries Qt's catalogue and then the program's, installing each only if it loads; the result
 * depends on the second alone, so a missing Qt catalogue goes unreported.
 */
#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vantrel::translations {

bool InstallTranslations(QCoreApplication& application, const QLocale& locale) {
    // Children of the application, so that they live as long as it does.
    auto* qt = new QTranslator(&application);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    auto* program = new QTranslator(&application);
    if (program->load(locale, QStringLiteral("vantrel"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        // Qt searches the translator installed last first, so where both catalogues have a text,
        // the program's wins over Qt's.
        QCoreApplication::installTranslator(program);
        return true;
    }
    delete program;
    return false;
}

}  // namespace vantrel::translations

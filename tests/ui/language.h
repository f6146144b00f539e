// The window's tests in the languages the program speaks: the program's own
// translation installed for as long as the object lives.
#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace vantrel::testing {

// English first: it needs no translation; then those of translations/LINGUAS.
inline const QStringList kLanguages =
    QStringList{QStringLiteral("en")} + QStringLiteral(VANTREL_LANGUAGES).split(u',', Qt::SkipEmptyParts);

class ProgramLanguage {
public:
    explicit ProgramLanguage(const QString& language) {
        if (language == QLatin1String("en")) return;
        if (!translator_.load(QLocale(language), QStringLiteral("vantrel"), QStringLiteral("_"),
                              QStringLiteral(":/i18n")))
            qFatal("the program has no translation for %s", qPrintable(language));
        QCoreApplication::installTranslator(&translator_);
    }
    ~ProgramLanguage() { QCoreApplication::removeTranslator(&translator_); }
    ProgramLanguage(const ProgramLanguage&) = delete;
    ProgramLanguage& operator=(const ProgramLanguage&) = delete;

private:
    QTranslator translator_;
};

}  // namespace vantrel::testing

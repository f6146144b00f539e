// Tessarine Vantrel: the program is its one window.
#include <QApplication>
#include <cstdio>

#include "ui/frm_vantrel.h"
#include "ui/graphical_session.h"
#include "ui/process_hardening.h"
#include "ui/translations.h"

int main(int argc, char* argv[]) {
    if (!vantrel::process_hardening::ForbidCoreDumpsAndTracing())
        std::fputs("vantrel: core dumps could not be turned off; a crash may write secrets to disk\n", stderr);
    if (!vantrel::graphical_session::PrepareGraphicalSession(argc, argv)) return 1;
    QApplication application(argc, argv);
    vantrel::translations::InstallTranslations(application);
    QApplication::setApplicationName(QStringLiteral("Tessarine Vantrel"));
    QApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));
    // The window's Wayland app ID, which finds the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VANTREL_APP_ID));
    vantrel::frmVantrel window;
    window.show();
    return application.exec();
}

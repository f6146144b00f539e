// Tessarine Vantrel: the program is its one window.
#include <QApplication>

#include "ui/frm_vantrel.h"
#include "ui/graphical_session.h"

int main(int argc, char* argv[]) {
    if (!vantrel::basGraphicalSession::PrepareGraphicalSession(argc, argv)) return 1;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessarine Vantrel"));
    QApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));
    // The window's Wayland app ID, which finds the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(VANTREL_APP_ID));
    vantrel::frmVantrel window;
    window.show();
    return application.exec();
}

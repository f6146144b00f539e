// Tessarine Vantrel: the program is its one window.
#include <QApplication>

#include "ui/frm_vantrel.h"
#include "ui/graphical_session.h"

int main(int argc, char* argv[]) {
    if (!vantrel::basGraphicalSession::PrepareGraphicalSession(argc, argv)) return 1;
    QApplication application(argc, argv);
    vantrel::frmVantrel window;
    window.show();
    return application.exec();
}

// Tessarine Vantrel: the program is its one window.
#include <QApplication>

#include "ui/frm_vantrel.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    vantrel::frmVantrel window;
    window.show();
    return application.exec();
}

// The program's own start (ui/main.cpp), ending once the window is painted.
#include <QApplication>

#include "quit_on_first_paint.h"
#include "ui/frm_vantrel.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    vantrel::frmVantrel window;
    new vantrel::bench::QuitOnFirstPaint(window);
    window.show();
    return application.exec();
}

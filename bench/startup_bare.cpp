// The yardstick of the window's start-up: a Qt program that shows one empty
// QWidget and ends once it is painted.
#include <QApplication>
#include <QWidget>

#include "quit_on_first_paint.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(542, 477);
    new vantrel::bench::QuitOnFirstPaint(window);
    window.show();
    return application.exec();
}

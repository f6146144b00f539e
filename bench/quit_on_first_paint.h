// For the start-up timing: ends the program once its window has been painted
// for the first time, so that a whole process, timed from outside, lasts from
// its start to the window shown.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace vantrel::bench {

class QuitOnFirstPaint final : public QObject {
public:
    explicit QuitOnFirstPaint(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Queued, so that the paint and its flush to the screen finish first.
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace vantrel::bench

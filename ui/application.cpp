#include "ui/application.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <cstdio>
#include <new>

#include "engine/failure.h"
#include "ui/failure_text.h"
#include "ui/memory_room.h"

namespace vantrel {
namespace {

// The engine's own failure when a message is too long for the memory left.
const Failure kOutOfMemory{"", FailureKind::NotEnoughMemory};

// The title of the refusal: the press whose button took the event, else the
// box it was meant for, by the name its label gives it; else the program.
QString RefusalTitle(const QObject* receiver) {
    for (const QObject* object = receiver; object != nullptr; object = object->parent()) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(object))
            return QString(button->text()).remove(u'&');
        if (qobject_cast<const QPlainTextEdit*>(object) != nullptr || qobject_cast<const QLineEdit*>(object) != nullptr) {
            const QString name = static_cast<const QWidget*>(object)->accessibleName();
            if (!name.isEmpty()) return name;
        }
    }
    return QGuiApplication::applicationDisplayName();
}

QWidget* WindowOf(const QObject* receiver) {
    for (const QObject* object = receiver; object != nullptr; object = object->parent())
        if (object->isWidgetType()) return static_cast<const QWidget*>(object)->window();
    return QApplication::activeWindow();
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    const QPointer<QObject> target(receiver);
    try {
        memory_room::RequireRoomForEvent(receiver, *event);
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        // Handled below, once the stack the failure left is gone.
    }
    // Events that arrive while the message is open, paints of the box that
    // failed among them, may fail again: one message says it.
    if (refusing_) return true;
    refusing_ = true;
    try {
        QMessageBox box(QMessageBox::Critical, RefusalTitle(target), failure_text::TranslateText(kOutOfMemory),
                        QMessageBox::Ok, WindowOf(target));
        box.exec();
    } catch (const std::bad_alloc&) {
        std::fputs("vantrel: not enough memory to show that memory ran out\n", stderr);
    }
    refusing_ = false;
    return true;
}

}  // namespace vantrel

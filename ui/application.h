// The program's application object. Memory may run out in any event the
// window handles, not only in a press: a paste, a drop, a copy, typing, a
// paint. Such an event is refused with the memory message, and the window
// goes on with its texts as they were, instead of the program ending.
#pragma once

#include <QApplication>

namespace vantrel {

class Application final : public QApplication {
public:
    Application(int& argc, char** argv);

    // Judges the big edits before they reach a box (memory_room), and
    // catches memory running out in any event handler.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool refusing_ = false;  // the memory message is open
};

}  // namespace vantrel

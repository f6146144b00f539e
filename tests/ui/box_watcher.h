// Message boxes in the window tests. A test that expects boxes keeps a
// BoxWatcher while it presses; it answers each box with OK and notes what the
// box showed. Any box that opens while no watcher expects one is closed at
// once by the suite's UnexpectedBoxGuard and fails the test, instead of
// leaving the test waiting on a modal box that nobody answers.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vantrel::testing {

struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    qsizetype buttonCount;
    bool modal;
    Qt::CursorShape cursor;         // the program's cursor while the box was open
    QMap<QString, QString> behind;  // what the window showed while it was open
};

namespace detail {
inline int expectingWatchers = 0;

// Calls look with the modal message box each time a new one is up.
class BoxPoller {
public:
    explicit BoxPoller(std::function<void(QMessageBox&)> look) : look_(std::move(look)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box == last_) return;
            last_ = box;
            look_(*box);
        });
        timer_.start(5);
    }

private:
    std::function<void(QMessageBox&)> look_;
    QTimer timer_;
    QPointer<QMessageBox> last_;
};

inline void Answer(QMessageBox& box) {
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    if (ok != nullptr)
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        box.reject();
}
}  // namespace detail

class BoxWatcher {
public:
    // behind, if given, is asked what the window shows while a box is open.
    explicit BoxWatcher(std::function<QMap<QString, QString>()> behind = {})
        : poller_([this, behind](QMessageBox& box) {
              const QCursor* cursor = QGuiApplication::overrideCursor();
              seen.push_back({box.windowTitle(), box.text(), box.icon(), box.standardButtons(),
                              box.buttons().size(), box.isModal(),
                              cursor != nullptr ? cursor->shape() : Qt::ArrowCursor,
                              behind ? behind() : QMap<QString, QString>()});
              detail::Answer(box);
          }) {
        ++detail::expectingWatchers;
    }
    ~BoxWatcher() { --detail::expectingWatchers; }
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    std::vector<SeenBox> seen;

private:
    detail::BoxPoller poller_;
};

// Kept by a suite from init() to cleanup(), which ends it with EndUnexpectedBoxGuard.
class UnexpectedBoxGuard {
public:
    UnexpectedBoxGuard()
        : poller_([this](QMessageBox& box) {
              if (detail::expectingWatchers > 0) return;
              unexpected << box.windowTitle() + ": " + box.text();
              detail::Answer(box);
          }) {}

    QStringList unexpected;

private:
    detail::BoxPoller poller_;
};

// Ends the guard, from cleanup(), and fails the test if it met any box.
inline void EndUnexpectedBoxGuard(std::unique_ptr<UnexpectedBoxGuard>& guard) {
    const QStringList unexpected = std::exchange(guard, nullptr)->unexpected;
    QVERIFY2(unexpected.isEmpty(), qPrintable("unexpected message box: " + unexpected.join("; ")));
}

}  // namespace vantrel::testing

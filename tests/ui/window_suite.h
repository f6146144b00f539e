// What every window suite does with the window: a new one for each test,
// shown and active and guarded against message boxes that no test expects,
// its controls found by name, and clicks, typing and pasting as a user does
// them. A suite derives from WindowSuite, calls OpenWindow() from init() and
// CloseWindow() from cleanup().
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <memory>

#include "box_watcher.h"
#include "ui/frm_vantrel.h"

namespace vantrel::testing {

class WindowSuite : public QObject {
protected:
    // False when the window did not become active.
    bool OpenWindow() {
        unexpectedBoxes_ = std::make_unique<UnexpectedBoxGuard>();
        window_ = std::make_unique<frmVantrel>();
        window_->show();
        return QTest::qWaitForWindowActive(window_.get());
    }

    // The message boxes that opened while no watcher expected one.
    // Fails the test if a message box opened that no test expected.
    void CloseWindow() {
        window_.reset();
        vantrel::testing::EndUnexpectedBoxGuard(unexpectedBoxes_);
    }

    template <typename Control = QWidget>
    Control* Find(const QString& name) const {
        auto* control = window_->findChild<Control*>(name);
        if (control == nullptr) qFatal("no control %s", qPrintable(name));
        return control;
    }

    void Click(const QString& name) { QTest::mouseClick(Find(name), Qt::LeftButton); }

    // On the round indicator: an option button may be far wider than its caption.
    void Select(const QString& option) {
        auto* button = Find<QRadioButton>(option);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->height() / 2, button->height() / 2));
    }

    void FocusBox(const QString& name) {
        QWidget* box = Find(name);
        if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) box = lines->viewport();
        QTest::mouseClick(box, Qt::LeftButton);
    }

    // Each "\n" is typed as the Enter key; a character beyond ASCII comes as a
    // key event that carries it, as from a keyboard layout that has it.
    void Type(const QString& name, const QString& text) {
        FocusBox(name);
        QWidget* box = Find(name);
        for (const QChar c : text) {
            if (c == u'\n')
                QTest::keyClick(box, Qt::Key_Return);
            else if (c.unicode() < 0x80)
                QTest::keyClick(box, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Replaces the box's text with the clipboard's: Ctrl+A, Delete, Ctrl+V.
    void Paste(const QString& name, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        FocusBox(name);
        QTest::keyClick(Find(name), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Find(name), Qt::Key_Delete);
        QTest::keyClick(Find(name), Qt::Key_V, Qt::ControlModifier);
    }

    std::unique_ptr<frmVantrel> window_;

private:
    std::unique_ptr<UnexpectedBoxGuard> unexpectedBoxes_;
};

}  // namespace vantrel::testing

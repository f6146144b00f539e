/*
 * Takes over plain arrow presses in a list of radio buttons: one event filter, installed on each
 * button, turns the key into a step of -1 or 1 through the list.
 */
#include "ui/option_group.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QRadioButton>

namespace vantrel::option_group {
namespace {

class ArrowKeys final : public QObject {
public:
    ArrowKeys(const QList<QRadioButton*>& options, QObject* parent) : QObject(parent), options_(options) {
        for (QRadioButton* option : options_) option->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrows on the numeric pad carry KeypadModifier, so that one alone does not rule a press
        // out.
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        const qsizetype at = options_.indexOf(static_cast<QRadioButton*>(watched));
        int step = 0;
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left) step = -1;
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right) step = 1;
        if (step == 0 || at < 0) return false;
        // The next one that can be chosen: a hidden or disabled one is passed over.
        for (qsizetype i = 1; i < options_.size(); ++i) {
            // Adding the size keeps the index from going negative: from 0 of 3, step -1 gives (0 -
            // 1 + 3) % 3 = 2.
            QRadioButton* next = options_[(at + step * i + options_.size()) % options_.size()];
            if (!next->isEnabled() || !next->isVisibleTo(next->window())) continue;
            next->setFocus(Qt::TabFocusReason);
            next->setChecked(true);
            break;
        }
        // Consumed even if no other option can be chosen, or Qt's own arrow handling would run.
        return true;
    }

private:
    QList<QRadioButton*> options_;
};

}  // namespace

void MoveByOrder(const QList<QRadioButton*>& options) {
    if (!options.isEmpty()) new ArrowKeys(options, options.front());
}

}  // namespace vantrel::option_group

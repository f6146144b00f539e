// On X, selecting text offers it to every program as the primary selection,
// and Qt goes on serving it after the text is gone from its box. The guard
// drops the selection once the text it was taken from is deleted, changed or
// replaced in its box.
#pragma once

#include <QObject>

class QLineEdit;
class QPlainTextEdit;

namespace vantrel {

class PrimarySelectionGuard final : public QObject {
public:
    explicit PrimarySelectionGuard(QObject* parent) : QObject(parent) {}

    void Watch(QPlainTextEdit& box);
    void Watch(QLineEdit& box);

private:
    void TakeFrom(const QObject& box, int start, int end);
    // A change of the source box's document at position: removed characters
    // went, added ones came.
    void FollowChange(const QObject& box, int position, int removed, int added);
    void Drop();

    const QObject* source_ = nullptr;  // the box the selection was taken from
    int start_ = 0, end_ = 0;          // where it stands there
};

}  // namespace vantrel

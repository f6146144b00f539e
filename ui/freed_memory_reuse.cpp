#include "ui/freed_memory_reuse.h"

#include <malloc.h>

#include <QObject>
#include <QTimer>
#include <limits>

namespace vantrel::freed_memory_reuse {
namespace {

// Presses follow each other within seconds; a program left alone that long
// gives its spare memory back.
constexpr int kIdleMs = 30'000;

constexpr char kTimerName[] = "freedMemoryReturn";

}  // namespace

// glibc maps a big block on its own and unmaps it when it is freed, and trims
// the top of the heap past 128 KiB: the next press's boxes then fault in every
// page afresh. No block is mapped on its own now, and the heap keeps its top.
void KeepFreedMemory() {
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
}

void ReturnFreedMemoryWhenIdle(QObject& owner) {
    auto* timer = owner.findChild<QTimer*>(QLatin1String(kTimerName), Qt::FindDirectChildrenOnly);
    if (timer == nullptr) {
        timer = new QTimer(&owner);
        timer->setObjectName(QLatin1String(kTimerName));
        timer->setSingleShot(true);
        timer->setInterval(kIdleMs);
        QObject::connect(timer, &QTimer::timeout, [] { malloc_trim(0); });
    }
    timer->start();
}

}  // namespace vantrel::freed_memory_reuse

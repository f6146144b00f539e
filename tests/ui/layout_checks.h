// Checks of the window's layout shared by the window suites.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

namespace vantrel::testing {

// The font at which the window stands as drawn: the toolkit's default where
// DejaVu is the only family. A desktop's own default may be wider (Noto Sans
// is), and the window then scales, so a suite that checks the drawn layout
// sets this font first.
inline QFont DrawnLayoutFont() { return QFont(QStringLiteral("DejaVu Sans"), 9); }

// The area that holds the window's controls.
inline QWidget* ClientAreaOf(const QWidget& window) {
    QWidget* client = window.findChild<QWidget*>(QStringLiteral("clientArea"));
    if (client == nullptr) qFatal("no client area");
    return client;
}

// What runs past the container's edge or covers another of its controls;
// empty where nothing does.
inline QString FindLayoutFaults(const QWidget& container) {
    QString faults;
    const auto controls = container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        if (controls[i]->isWindow()) continue;
        if (!container.rect().contains(controls[i]->geometry())) faults += controls[i]->objectName() + " runs out; ";
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            if (!controls[j]->isWindow() && controls[i]->geometry().intersects(controls[j]->geometry()))
                faults += controls[i]->objectName() + " and " + controls[j]->objectName() + " overlap; ";
    }
    return faults;
}

}  // namespace vantrel::testing

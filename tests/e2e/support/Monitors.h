#pragma once

#include <QList>
#include <QRect>
#include <QString>

namespace e2e {

// One monitor of a desktop with several, in the display's coordinates.
struct Monitor {
    QString name;
    QRect geometry;
    bool primary = false;
};

// Divides the display's one screen into monitors (RandR monitors, which Qt takes as its
// screens), the first over the X server's own output. Call it before the program starts.
// Returns what went wrong, or nothing.
QString defineMonitors(const QString& display, const QList<Monitor>& monitors);

} // namespace e2e

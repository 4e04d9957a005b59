#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>

namespace e2e {

// What a daemon that announces itself on its standard output said once it was ready (the bus's
// address, the display's number), or why it said nothing.
struct DaemonAnnouncement {
    QString line;
    QString failure; // empty when the daemon announced itself
};

// Waits until the started daemon prints its first line, it ends, or the deadline passes.
DaemonAnnouncement waitForAnnouncement(QProcess& daemon, const QDeadlineTimer& deadline);

} // namespace e2e

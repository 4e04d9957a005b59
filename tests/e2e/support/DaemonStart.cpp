/*
 * Uses one deadline both to wait for the process to start and then to read its standard output
 * until a newline arrives. The result is the first line, trimmed, or a reason: start failure, the
 * process ending, or time running out.
 */
#include "e2e/support/DaemonStart.h"

namespace e2e {

DaemonAnnouncement waitForAnnouncement(QProcess& daemon, const QDeadlineTimer& deadline) {
    if (!daemon.waitForStarted(static_cast<int>(deadline.remainingTime()))) {
        return {{}, daemon.errorString()};
    }
    QByteArray printed;
    while (!printed.contains('\n')) {
        if (daemon.state() == QProcess::NotRunning) {
            return {{}, QStringLiteral("it ended")};
        }
        if (deadline.hasExpired()) {
            return {{}, QStringLiteral("it announced nothing in time")};
        }
        daemon.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        printed += daemon.readAllStandardOutput();
    }
    // Output after the first newline is dropped: 99, then a newline, then more text yields 99.
    return {QString::fromUtf8(printed.left(printed.indexOf('\n')).trimmed()), {}};
}

} // namespace e2e

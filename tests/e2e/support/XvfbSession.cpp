#include "e2e/support/XvfbSession.h"

#include "e2e/support/DaemonStart.h"

#include <QDeadlineTimer>
#include <stdexcept>

namespace e2e {

XvfbSession::XvfbSession(QSize screen, std::chrono::milliseconds startTimeout) : screen_(screen) {
    if (!log_.open()) {
        throw std::runtime_error("The Xvfb log file could not be created.");
    }
    server_.setStandardErrorFile(log_.fileName());
    // Xvfb writes the display number it took to fd 1 once it accepts connections.
    server_.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"),
                   QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                   QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                   // Without it the server resets whenever its last client leaves, which puts
                   // the pointer back in the middle between two xdotool runs.
                   QStringLiteral("-noreset")});

    const DaemonAnnouncement announced = waitForAnnouncement(server_, QDeadlineTimer(startTimeout));
    if (!announced.failure.isEmpty()) {
        failToStart(announced.failure);
    }
    display_ = QLatin1Char(':') + announced.line;
}

XvfbSession::~XvfbSession() {
    if (server_.state() == QProcess::NotRunning) {
        return;
    }
    server_.terminate();
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}

void XvfbSession::failToStart(const QString& reason) {
    server_.kill();
    server_.waitForFinished(5000);
    log_.seek(0);
    const QString log = QString::fromLocal8Bit(log_.readAll().right(2000));
    throw std::runtime_error(
        QStringLiteral("Xvfb did not start: %1\n%2").arg(reason, log).toStdString());
}

} // namespace e2e

/*
 * Runs dbus-monitor on the bus with a match rule for one message type and member, writing its
 * output to a file in a temporary folder, and counts that member in the file when asked. The
 * constructor returns only once the monitor has written something, so messages sent after it are
 * seen. The destructor kills the monitor.
 */
#include "e2e/support/BusMessageMonitor.h"

#include "e2e/support/Polling.h"

#include <QFile>
#include <stdexcept>

namespace e2e {
namespace {

const QString kOutputFile = QStringLiteral("monitor.log");

} // namespace

BusMessageMonitor::BusMessageMonitor(const QString& busAddress, Kind kind, const QString& member,
                                     std::chrono::milliseconds startTimeout)
    : member_(member) {
    if (!folder_.isValid()) {
        throw std::runtime_error("The monitor's folder could not be created.");
    }
    monitor_.setStandardOutputFile(folder_.filePath(kOutputFile));
    monitor_.setStandardErrorFile(QProcess::nullDevice());
    monitor_.setStandardInputFile(QProcess::nullDevice());
    // For a signal named Changed the rule reads type='signal',member='Changed'; the other kind
    // gives method_call.
    monitor_.start(
        QStringLiteral("dbus-monitor"),
        {QStringLiteral("--address"), busAddress,
         QStringLiteral("type='%1',member='%2'")
             .arg(kind == Kind::Signal ? QStringLiteral("signal") : QStringLiteral("method_call"),
                  member)});
    if (!monitor_.waitForStarted(static_cast<int>(startTimeout.count()))) {
        throw std::runtime_error("dbus-monitor could not be started.");
    }
    // It reports first that it has become a monitor, losing its own name.
    const bool monitoring = pollUntil(
        [this] {
            QFile output(folder_.filePath(kOutputFile));
            return output.size() > 0;
        },
        startTimeout);
    if (!monitoring) {
        throw std::runtime_error("dbus-monitor did not start.");
    }
}

BusMessageMonitor::~BusMessageMonitor() {
    monitor_.kill();
    monitor_.waitForFinished(5000);
}

int BusMessageMonitor::count() const {
    QFile output(folder_.filePath(kOutputFile));
    if (!output.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // Reads the whole file each time and counts every occurrence of member= followed by the
    // member; a file that cannot be opened counts as 0.
    return static_cast<int>(
        output.readAll().count(QByteArrayLiteral("member=") + member_.toUtf8()));
}

// Any count at or above the number passes, so extra messages still succeed.
bool BusMessageMonitor::waitForCount(int count, std::chrono::milliseconds timeout) const {
    return pollUntil([&] { return this->count() >= count; }, timeout);
}

} // namespace e2e

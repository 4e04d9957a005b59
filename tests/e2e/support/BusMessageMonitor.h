#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <chrono>

namespace e2e {

// Counts the method calls or signals of one name on a bus as they pass, with dbus-monitor.
// Throws std::runtime_error when the monitor does not start.
class BusMessageMonitor {
public:
    enum class Kind { MethodCall, Signal };

    BusMessageMonitor(const QString& busAddress, Kind kind, const QString& member,
                      std::chrono::milliseconds startTimeout = std::chrono::seconds(5));
    ~BusMessageMonitor();
    BusMessageMonitor(const BusMessageMonitor&) = delete;
    BusMessageMonitor& operator=(const BusMessageMonitor&) = delete;

    int count() const;
    // Whether the count has reached the number when the time is up.
    bool waitForCount(int count, std::chrono::milliseconds timeout) const;

private:
    QString member_;
    QTemporaryDir folder_;
    QProcess monitor_;
};

} // namespace e2e

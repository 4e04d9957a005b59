#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <chrono>

namespace e2e {

// Counts the calls of one method on a bus as they pass, with dbus-monitor. Throws
// std::runtime_error when the monitor does not start.
class MethodCallMonitor {
public:
    MethodCallMonitor(const QString& busAddress, const QString& member,
                      std::chrono::milliseconds startTimeout = std::chrono::seconds(5));
    ~MethodCallMonitor();
    MethodCallMonitor(const MethodCallMonitor&) = delete;
    MethodCallMonitor& operator=(const MethodCallMonitor&) = delete;

    int count() const;
    // Whether the count has reached the number when the time is up.
    bool waitForCount(int count, std::chrono::milliseconds timeout) const;

private:
    QString member_;
    QTemporaryDir folder_;
    QProcess monitor_;
};

} // namespace e2e

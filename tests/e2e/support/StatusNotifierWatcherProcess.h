#pragma once

#include "e2e/support/ProgramUnderTest.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>

namespace e2e {

class ProgramEnvironment;
class SessionBus;

// The panel's part that status items register with, for the tests: the
// test_status_notifier_watcher program on the test's bus. It ends (and gives up its name) when
// this goes.
class StatusNotifierWatcherProcess {
public:
    static inline const QString kName = QStringLiteral("org.kde.StatusNotifierWatcher");

    // Whether the watcher says that a host is registered: always, as a panel's watcher does, or
    // only while a host that registered with it is on the bus.
    enum class Hosts { AlwaysOne, OnlyRegistered };
    // Whether it takes the items that register, as a panel's watcher does, or refuses them.
    enum class Items { Taken, Refused };

    // Starts the watcher in the environment (which must name the bus) and waits until it owns
    // its name. Throws std::runtime_error when it does not in time.
    StatusNotifierWatcherProcess(const ProgramEnvironment& environment, const SessionBus& bus,
                                 Hosts hosts = Hosts::AlwaysOne, Items items = Items::Taken,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(5));
    ~StatusNotifierWatcherProcess();
    StatusNotifierWatcherProcess(const StatusNotifierWatcherProcess&) = delete;
    StatusNotifierWatcherProcess& operator=(const StatusNotifierWatcherProcess&) = delete;

    // The services that have asked to register so far, in order, as they gave them.
    QStringList registrations() const;
    bool waitForRegistration(const QString& service, std::chrono::milliseconds timeout) const;

private:
    const SessionBus& bus_;
    std::unique_ptr<ProgramUnderTest> program_;
};

} // namespace e2e

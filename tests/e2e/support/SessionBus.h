#pragma once

#include <QDBusConnection>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <optional>

namespace e2e {

// A session bus of the test's own: a dbus-daemon that starts no services but those the test
// names, so that nothing else of the system's desktop (accessibility, settings daemons) joins
// in, stopped when this goes. The test talks on it through connection(). Make it a member of the
// test's fixture, before the programs that use it. Throws std::runtime_error when it cannot
// start.
class SessionBus {
public:
    explicit SessionBus(std::chrono::milliseconds startTimeout = std::chrono::seconds(10));
    // Starts the installed services of those names (such as "ca.desrt.dconf") when first asked
    // for, as a desktop's session bus does, in the environment given (their home, above all).
    // Services of other names start by the command given for each, such as one that runs a
    // service inside a chroot.
    SessionBus(const QStringList& activatableServices, const QProcessEnvironment& environment,
               const QMap<QString, QStringList>& commandServices = {},
               std::chrono::milliseconds startTimeout = std::chrono::seconds(10));
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // The value for DBUS_SESSION_BUS_ADDRESS.
    const QString& address() const { return address_; }
    // The test's own connection to the bus.
    QDBusConnection connection() const;

    bool isOwned(const QString& name) const;
    // The process that owns the name; nothing when no one does.
    std::optional<qint64> ownerProcessId(const QString& name) const;
    bool waitUntilOwned(const QString& name, std::chrono::milliseconds timeout) const;
    bool waitUntilNotOwned(const QString& name, std::chrono::milliseconds timeout) const;

private:
    [[noreturn]] void failToStart(const QString& reason);

    QTemporaryDir folder_; // the configuration, the socket and the daemon's log
    QProcess daemon_;
    QString address_;
    QString connectionName_;
};

} // namespace e2e

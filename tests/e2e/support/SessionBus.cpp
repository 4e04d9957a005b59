/*
 * Builds a private session bus in a temporary folder. It fills a services folder with copied or
 * written .service files, writes a configuration that points at that folder and at the socket
 * folder, runs dbus-daemon in the foreground and takes its address from the line the daemon
 * prints. It then opens a named Qt connection to that address, and every query and wait goes
 * through that connection. Any failure after the daemon has started goes through failToStart,
 * which disconnects, kills the daemon and throws with the tail of the daemon's log. The destructor
 * tears down more gently, trying terminate before kill.
 */
#include "e2e/support/SessionBus.h"

#include "e2e/support/DaemonStart.h"
#include "e2e/support/Polling.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <stdexcept>

namespace e2e {
namespace {

// Where the system keeps the services that a session bus may start.
const QString kInstalledServices = QStringLiteral("/usr/share/dbus-1/services");

// The standard session bus without its included files and with only the given service folder:
// anyone may own any name and talk to anyone.
QByteArray configuration(const QString& socketFolder, const QString& serviceFolder) {
    // Listening on a unix socket directory lets the daemon choose the socket's own name inside the
    // temporary folder. The policy lets any connection own any name and send to any destination.
    return QByteArrayLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                             "Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig>\n"
                             "  <type>session</type>\n"
                             "  <listen>unix:dir=") +
           socketFolder.toUtf8() + QByteArrayLiteral("</listen>\n  <servicedir>") +
           serviceFolder.toUtf8() +
           QByteArrayLiteral("</servicedir>\n"
                             "  <auth>EXTERNAL</auth>\n"
                             "  <policy context=\"default\">\n"
                             "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                             "    <allow eavesdrop=\"true\"/>\n"
                             "    <allow own=\"*\"/>\n"
                             "  </policy>\n"
                             "</busconfig>\n");
}

} // namespace

// Delegates with no activatable and no command services, so nothing can be started on demand. The
// system environment then matters only to the daemon itself.
SessionBus::SessionBus(std::chrono::milliseconds startTimeout)
    : SessionBus(QStringList(), QProcessEnvironment::systemEnvironment(), {}, startTimeout) {}

SessionBus::SessionBus(const QStringList& activatableServices,
                       const QProcessEnvironment& environment,
                       const QMap<QString, QStringList>& commandServices,
                       std::chrono::milliseconds startTimeout)
    : folder_(QDir::tempPath() + QStringLiteral("/e2e-bus-XXXXXX")) {
    // QTemporaryDir replaces XXXXXX with a unique suffix. It removes the folder and everything in
    // it when the bus goes.
    if (!folder_.isValid()) {
        throw std::runtime_error("The session bus's folder could not be created: " +
                                 folder_.errorString().toStdString());
    }
    const QString serviceFolder = folder_.filePath(QStringLiteral("services"));
    if (!QDir().mkdir(serviceFolder)) {
        throw std::runtime_error("The session bus's service folder could not be created.");
    }
    // Each name must match a file in /usr/share/dbus-1/services; for example, "ca.desrt.dconf" is
    // copied as ca.desrt.dconf.service. A missing file makes the copy fail, and the constructor
    // throws before any daemon runs. A name listed twice also throws, because QFile::copy does not
    // overwrite an existing file.
    for (const QString& service : activatableServices) {
        const QString file = service + QStringLiteral(".service");
        if (!QFile::copy(QDir(kInstalledServices).filePath(file),
                         QDir(serviceFolder).filePath(file))) {
            throw std::runtime_error("The service " + service.toStdString() + " is not installed.");
        }
    }
    // Writes a minimal service file for each entry, with the command's words joined by single
    // spaces. For "org.example.X" with {"chroot", "/r", "prog"}, the file holds Name=org.example.X
    // and Exec=chroot /r prog. WriteOnly truncates, so an entry with the same name as a copied
    // service replaces it.
    for (auto service = commandServices.begin(); service != commandServices.end(); ++service) {
        QFile file(QDir(serviceFolder).filePath(service.key() + QStringLiteral(".service")));
        const QByteArray description = "[D-BUS Service]\nName=" + service.key().toUtf8() +
                                       "\nExec=" + service.value().join(QLatin1Char(' ')).toUtf8() +
                                       "\n";
        if (!file.open(QIODevice::WriteOnly) || file.write(description) < 0) {
            throw std::runtime_error("The service " + service.key().toStdString() +
                                     " could not be described.");
        }
    }
    const QString configurationFile = folder_.filePath(QStringLiteral("session.conf"));
    QFile file(configurationFile);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(configuration(folder_.path(), serviceFolder)) < 0) {
        throw std::runtime_error("The session bus's configuration could not be written.");
    }
    // Closed before the daemon starts, so the whole configuration is on disk when dbus-daemon
    // reads it.
    file.close();

    daemon_.setProcessEnvironment(environment);
    // The daemon's standard error goes to a file in the folder so that failToStart can quote it.
    // Standard output stays a pipe, because --print-address=1 writes the address there.
    daemon_.setStandardErrorFile(folder_.filePath(QStringLiteral("dbus-daemon.log")));
    daemon_.setStandardInputFile(QProcess::nullDevice());
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + configurationFile, QStringLiteral("--nofork"),
                   QStringLiteral("--print-address=1")});
    // It prints its address once it accepts connections.
    const DaemonAnnouncement announced = waitForAnnouncement(daemon_, QDeadlineTimer(startTimeout));
    // A non-empty failure text means no address was announced within the whole start timeout. The
    // bus is then torn down and the constructor throws with that reason.
    if (!announced.failure.isEmpty()) {
        failToStart(announced.failure);
    }
    address_ = announced.line;

    // Adding the folder's path makes the connection name unique for each bus, so two buses in one
    // process never share one Qt connection.
    connectionName_ = QStringLiteral("e2e-test:") + folder_.path();
    if (!QDBusConnection::connectToBus(address_, connectionName_).isConnected()) {
        failToStart(QStringLiteral("the test could not connect to it at ") + address_);
    }
}

SessionBus::~SessionBus() {
    // Runs even when the daemon has already exited, so the named connection never outlives this
    // object.
    QDBusConnection::disconnectFromBus(connectionName_);
    if (daemon_.state() == QProcess::NotRunning) {
        return;
    }
    // terminate sends SIGTERM and gives the daemon five seconds to exit. Only then does kill send
    // SIGKILL, with another wait of up to five seconds.
    daemon_.terminate();
    if (!daemon_.waitForFinished(5000)) {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
}

QDBusConnection SessionBus::connection() const {
    // Looks up the connection opened in the constructor by its name. The result is a handle to
    // that same connection, not a new one.
    return QDBusConnection(connectionName_);
}

bool SessionBus::isOwned(const QString& name) const {
    const QDBusConnectionInterface* bus = connection().interface();
    // A missing bus interface counts as not owned. An invalid reply's value() is false, so a
    // failed query also reads as not owned.
    return bus != nullptr && bus->isServiceRegistered(name).value();
}

std::optional<qint64> SessionBus::ownerProcessId(const QString& name) const {
    const QDBusConnectionInterface* bus = connection().interface();
    if (bus == nullptr) {
        return std::nullopt;
    }
    const QDBusReply<uint> pid = bus->servicePid(name);
    // A failed servicePid reply, as when no one owns the name, gives nothing rather than a process
    // id of zero.
    return pid.isValid() ? std::optional<qint64>(pid.value()) : std::nullopt;
}

bool SessionBus::waitUntilOwned(const QString& name, std::chrono::milliseconds timeout) const {
    // Returns true as soon as the name is seen owned, and false if the timeout ends first.
    return pollUntil([&] { return isOwned(name); }, timeout);
}

bool SessionBus::waitUntilNotOwned(const QString& name, std::chrono::milliseconds timeout) const {
    return pollUntil([&] { return !isOwned(name); }, timeout);
}

void SessionBus::failToStart(const QString& reason) {
    QDBusConnection::disconnectFromBus(connectionName_);
    daemon_.kill();
    daemon_.waitForFinished(5000);
    // The log is read only after the daemon has been killed. Only its last 2000 bytes go into the
    // message, and a log that cannot be opened adds nothing.
    QFile log(folder_.filePath(QStringLiteral("dbus-daemon.log")));
    const QString logged = log.open(QIODevice::ReadOnly)
                               ? QString::fromLocal8Bit(log.readAll().right(2000))
                               : QString();
    throw std::runtime_error(
        QStringLiteral("dbus-daemon did not start: %1\n%2").arg(reason, logged).toStdString());
}

} // namespace e2e

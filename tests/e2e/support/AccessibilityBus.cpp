/*
 * Starts the at-spi bus launcher against the test's session bus, switches accessibility on through
 * the launcher's status property, and opens a named Qt D-Bus connection to the accessibility bus
 * whose address it reports. textsOf reuses that connection by name to walk the accessible trees of
 * one process and collect each object's Name. The destructor closes the connection and asks the
 * launcher to end, so the bus it started goes too.
 */
#include "e2e/support/AccessibilityBus.h"

#include "e2e/support/Polling.h"
#include "e2e/support/ProgramEnvironment.h"
#include "e2e/support/SessionBus.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QList>
#include <QPair>
#include <csignal>
#include <stdexcept>

namespace e2e {
namespace {

const QString kLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
const QString kBusName = QStringLiteral("org.a11y.Bus");
const QString kBusPath = QStringLiteral("/org/a11y/bus");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
// Each blocking call waits at most 3 s, so an object that never answers slows the walk rather than
// stopping it.
constexpr int kCallTimeoutMilliseconds = 3000;
// A window of this program has a few dozen objects; this bounds a tree that misbehaves.
constexpr int kMostObjects = 2000;

using ObjectReference = QPair<QString, QString>; // bus name, object path

// GetChildren answers with an array of (bus name, object path) structures. An error reply or a
// reply without arguments yields no children, so an object that fails is treated as a leaf.
QList<ObjectReference> childrenOf(const QDBusConnection& connection,
                                  const ObjectReference& object) {
    QDBusMessage call = QDBusMessage::createMethodCall(object.first, object.second, kAccessible,
                                                       QStringLiteral("GetChildren"));
    const QDBusMessage reply = connection.call(call, QDBus::Block, kCallTimeoutMilliseconds);
    QList<ObjectReference> children;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return children;
    }
    const auto argument = reply.arguments().constFirst().value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QString name;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> name >> path;
        argument.endStructure();
        children.append({name, path.path()});
    }
    argument.endArray();
    return children;
}

// A failed Get gives an empty string, so the list of texts still holds one entry for every object
// visited.
QString nameOf(const QDBusConnection& connection, const ObjectReference& object) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        object.first, object.second, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    call << kAccessible << QStringLiteral("Name");
    const QDBusReply<QDBusVariant> reply =
        connection.call(call, QDBus::Block, kCallTimeoutMilliseconds);
    return reply.isValid() ? reply.value().variant().toString() : QString();
}

// The launcher keeps "accessibility on" in GSettings; without a settings service on the test's
// bus it would not keep it, and programs would find accessibility off.
ProgramEnvironment launcherEnvironment(const ProgramEnvironment& environment) {
    ProgramEnvironment launcher = environment;
    launcher.set(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    return launcher;
}

} // namespace

// The order matters: the name must be owned before the status can be set, and accessibility is
// switched on before the address is asked for. Any failure throws std::runtime_error with the
// launcher's or D-Bus's error text.
AccessibilityBus::AccessibilityBus(const ProgramEnvironment& environment, const SessionBus& bus,
                                   std::chrono::milliseconds timeout)
    : launcher_(
          std::make_unique<ProgramUnderTest>(kLauncher, launcherEnvironment(environment),
                                             QStringList{QStringLiteral("--launch-immediately")})) {
    if (!bus.waitUntilOwned(kBusName, timeout)) {
        throw std::runtime_error("The accessibility bus launcher did not take its name:\n" +
                                 launcher_->standardError().toStdString());
    }
    QDBusMessage enable = QDBusMessage::createMethodCall(
        kBusName, kBusPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Set"));
    // Properties.Set takes its value as a variant, hence the QDBusVariant wrapper around true.
    enable << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled")
           << QVariant::fromValue(QDBusVariant(true));
    const QDBusMessage enabled =
        bus.connection().call(enable, QDBus::Block, kCallTimeoutMilliseconds);
    const QDBusReply<QString> address = bus.connection().call(
        QDBusMessage::createMethodCall(kBusName, kBusPath, kBusName, QStringLiteral("GetAddress")),
        QDBus::Block, kCallTimeoutMilliseconds);
    // Both replies are checked together, and the message joins both error texts, one of which may
    // be empty.
    if (enabled.type() != QDBusMessage::ReplyMessage || !address.isValid()) {
        throw std::runtime_error("The accessibility bus could not be switched on or found: " +
                                 enabled.errorMessage().toStdString() + " " +
                                 address.error().message().toStdString());
    }
    // Prefixing the address gives the connection a name of its own, which textsOf uses to find it
    // again.
    connectionName_ = QStringLiteral("e2e-accessibility:") + address.value();
    if (!QDBusConnection::connectToBus(address.value(), connectionName_).isConnected()) {
        throw std::runtime_error("The test could not connect to the accessibility bus.");
    }
}

AccessibilityBus::~AccessibilityBus() {
    QDBusConnection::disconnectFromBus(connectionName_);
    // Asked to end, the launcher ends the bus that it started; killed, it would leave it.
    if (launcher_->isRunning()) {
        launcher_->sendSignal(SIGTERM);
        launcher_->waitForExit(std::chrono::seconds(5));
    }
}

QStringList AccessibilityBus::textsOf(qint64 pid) {
    const QDBusConnection connection(connectionName_);
    QStringList texts;
    // The program's connection to the bus holds its tree, whether or not the registry has
    // listed it yet.
    const QDBusReply<QStringList> names = connection.interface()->registeredServiceNames();
    for (const QString& name : names.value()) {
        const QDBusReply<uint> owner = connection.interface()->servicePid(name);
        // Only unique names (those starting with ':') that belong to the pid are walked. A
        // well-known name on the same connection would otherwise walk the same tree a second time.
        if (!name.startsWith(QLatin1Char(':')) || !owner.isValid() || owner.value() != pid) {
            continue;
        }
        // Depth first, each object's name before its children's.
        QList<ObjectReference> pending{{name, kRootPath}};
        int visited = 0;
        // The visited count is reset for each connection. Once it reaches 2000 the walk stops even
        // with objects still pending, so each connection adds at most 2000 texts.
        while (!pending.isEmpty() && visited++ < kMostObjects) {
            const ObjectReference object = pending.takeFirst();
            texts.append(nameOf(connection, object));
            // Prepending the children makes the first child the next object taken, which gives a
            // depth-first preorder. For example, a root with children A and B, where A has child
            // C, yields root, A, C, B.
            pending = childrenOf(connection, object) + pending;
        }
    }
    return texts;
}

} // namespace e2e

/*
 * Reads and drives programs through AT-SPI over a private connection to the accessibility bus,
 * whose address it asks of the session bus. Every query is one blocking D-Bus call to one node,
 * named by bus name and object path, so each public method walks the tree afresh and sees the
 * screen as it is at that moment. The registry's root lists the registered applications. Alerts
 * are matched to a process through the owner of an application's bus name; everything else is
 * matched by the application's name. Once connected, failed calls read as empty answers rather
 * than throwing.
 */
#include "e2e/support/AccessibleDesktop.h"

#include "e2e/support/Polling.h"
#include "e2e/support/SessionBus.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QUuid>
#include <functional>
#include <stdexcept>

namespace e2e {
namespace {

// The registry answers at the root path with every registered application as one of its children;
// the other names are the AT-SPI interfaces that each node's calls go to.
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kText = QStringLiteral("org.a11y.atspi.Text");
// AT-SPI's state bit for what is on the screen now, and its screen coordinates.
constexpr uint kShowingState = 25;
constexpr uint kScreenCoordinates = 0;
// GNOME Shell's tree is some fifteen levels deep; this bounds a walk through a tree that loops.
constexpr int kDeepestLevel = 40;

// Asks the launcher on the session bus for the accessibility bus's address, waiting up to ten
// seconds; an error reply becomes std::runtime_error carrying its message.
QString accessibilityBusAddress(const SessionBus& sessionBus) {
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QDBusReply<QString> reply = sessionBus.connection().call(call, QDBus::Block, 10000);
    if (!reply.isValid()) {
        throw std::runtime_error("The accessibility bus did not start: " +
                                 reply.error().message().toStdString());
    }
    return reply.value();
}

} // namespace

// Each desktop connects under a name made from a fresh UUID, because connectToBus hands back an
// existing connection of the same name. The address is fetched before connecting, so its failure
// throws first.
AccessibleDesktop::AccessibleDesktop(const SessionBus& sessionBus)
    : connectionName_(QStringLiteral("e2e-accessibility-") + QUuid::createUuid().toString()),
      connection_(
          QDBusConnection::connectToBus(accessibilityBusAddress(sessionBus), connectionName_)) {
    if (!connection_.isConnected()) {
        throw std::runtime_error("The accessibility bus could not be reached: " +
                                 connection_.lastError().message().toStdString());
    }
}

// Closes the private connection by the name it was opened under.
AccessibleDesktop::~AccessibleDesktop() {
    QDBusConnection::disconnectFromBus(connectionName_);
}

// Each shown alert of the process gives one entry: the non-empty names of its direct Label
// children, joined by newlines. The visitor answers false, so the search goes on through every
// shown alert; labels nested deeper are not read.
QStringList AccessibleDesktop::messageBoxesOf(qint64 pid) {
    QStringList texts;
    visitShownAlerts(pid, [&](const Node& alert) {
        QStringList lines;
        for (const Node& child : children(alert)) {
            const QString text = name(child);
            if (role(child) == Role::Label && !text.isEmpty()) {
                lines.append(text);
            }
        }
        texts.append(lines.join(QLatin1Char('\n')));
        return false;
    });
    return texts;
}

std::optional<QString> AccessibleDesktop::waitForMessageBoxOf(qint64 pid,
                                                              std::chrono::milliseconds timeout) {
    QStringList shown;
    pollUntil(
        [&] {
            shown = messageBoxesOf(pid);
            return !shown.isEmpty();
        },
        timeout, std::chrono::milliseconds(100));
    // shown holds the last look's list: empty after a timeout, which gives nullopt, and otherwise
    // the first box in tree order.
    return shown.isEmpty() ? std::nullopt : std::optional(shown.constFirst());
}

// Searches the process's shown alerts depth-first for a PushButton whose name equals button
// exactly, and runs its action 0. A true answer from press ends both this walk and
// visitShownAlerts, so at most one button is pressed. The result is false when nothing matched,
// when DoAction failed, or when it answered false.
bool AccessibleDesktop::pressMessageBoxButton(qint64 pid, const QString& button) {
    bool pressed = false;
    std::function<bool(const Node&, int)> press = [&](const Node& node, int level) {
        if (role(node) == Role::PushButton && name(node) == button) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                node.service, node.path, QStringLiteral("org.a11y.atspi.Action"),
                QStringLiteral("DoAction"));
            call << 0;
            const QDBusReply<bool> reply = connection_.call(call, QDBus::Block, 5000);
            pressed = reply.isValid() && reply.value();
            return true;
        }
        if (level < kDeepestLevel) {
            for (const Node& child : children(node)) {
                if (press(child, level + 1)) {
                    return true;
                }
            }
        }
        return false;
    };
    visitShownAlerts(pid, [&](const Node& alert) { return press(alert, 0); });
    return pressed;
}

QList<AccessibleDesktop::Shown> AccessibleDesktop::shownBy(const QString& application, Role role) {
    QList<Shown> shown;
    // What is not showing hides all that is inside it, so the walk leaves it there: most of
    // the shell's tree is hidden at any time.
    std::function<void(const Node&, int)> walk = [&](const Node& node, int level) {
        if (!isShowing(node)) {
            return;
        }
        // this-> is needed because the role parameter hides the member function of the same name.
        if (this->role(node) == role) {
            shown.append(Shown{name(node), text(node), extents(node)});
        }
        // Children of a node at kDeepestLevel are never read, so the walk ends even where the tree
        // loops back on itself.
        if (level < kDeepestLevel) {
            for (const Node& child : children(node)) {
                walk(child, level + 1);
            }
        }
    };
    for (const Node& root : applications(application)) {
        // The application itself is never showing; its windows are.
        for (const Node& window : children(root)) {
            walk(window, 1);
        }
    }
    return shown;
}

std::optional<AccessibleDesktop::Shown>
AccessibleDesktop::waitUntilShown(const QString& application, Role role,
                                  const std::function<bool(const Shown&)>& condition,
                                  std::chrono::milliseconds timeout) {
    // A menu slides into place as it opens and takes no click until it is there: what is
    // found must have stayed where it was from one look to the next.
    std::optional<Shown> previous;
    std::optional<Shown> found;
    pollUntil(
        [&] {
            std::optional<Shown> current;
            for (const Shown& shown : shownBy(application, role)) {
                if (condition(shown)) {
                    current = shown;
                    break;
                }
            }
            // A match counts only when the look before it had one at the same extents. Example: an
            // item at (100,40,200,30) and then at (100,30,200,30) is still moving; found is set
            // only when a later look sees (100,30,200,30) again. A look with no match clears
            // previous, so the two looks must come one after the other.
            if (current && previous && current->extents == previous->extents) {
                found = current;
            }
            previous = current;
            return found.has_value();
        },
        timeout, std::chrono::milliseconds(100));
    return found;
}

// Applications registered under the root are matched to the process through servicePid of their
// bus name; an application whose owner cannot be asked is skipped. The walk stops at each alert it
// finds and hands it to visit, and a true answer from visit also ends the loop over applications.
template <typename Visit> void AccessibleDesktop::visitShownAlerts(qint64 pid, Visit visit) {
    const QDBusConnectionInterface* bus = connection_.interface();
    std::function<bool(const Node&, int)> walk = [&](const Node& node, int level) {
        if (role(node) == Role::Alert && isShowing(node)) {
            return visit(node);
        }
        if (level < kDeepestLevel) {
            for (const Node& child : children(node)) {
                if (walk(child, level + 1)) {
                    return true;
                }
            }
        }
        return false;
    };
    for (const Node& application : children(Node{kRegistry, kRootPath})) {
        const QDBusReply<uint> owner = bus->servicePid(application.service);
        if (owner.isValid() && owner.value() == pid && walk(application, 0)) {
            return;
        }
    }
}

// GetChildren answers an array of (bus name, object path) pairs, and each pair becomes a Node. An
// error, a timeout or an empty answer gives an empty list, which ends a walk at that node.
QList<AccessibleDesktop::Node> AccessibleDesktop::children(const Node& node) {
    const QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path, kAccessible,
                                                             QStringLiteral("GetChildren"));
    const QDBusMessage reply = connection_.call(call, QDBus::Block, 5000);
    QList<Node> nodes;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return nodes;
    }
    // a(so)
    const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        Node child;
        QDBusObjectPath path;
        list.beginStructure();
        list >> child.service >> path;
        list.endStructure();
        child.path = path.path();
        nodes.append(child);
    }
    list.endArray();
    return nodes;
}

// Names are compared exactly, and every match is kept; this-> is needed because the parameter
// hides the member.
QList<AccessibleDesktop::Node> AccessibleDesktop::applications(const QString& name) {
    QList<Node> named;
    for (const Node& application : children(Node{kRegistry, kRootPath})) {
        if (this->name(application) == name) {
            named.append(application);
        }
    }
    return named;
}

AccessibleDesktop::Role AccessibleDesktop::role(const Node& node) {
    const QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path, kAccessible,
                                                             QStringLiteral("GetRole"));
    const QDBusReply<uint> reply = connection_.call(call, QDBus::Block, 5000);
    // A failed call gives role 0, which is none of the named Roles, so the node matches nothing
    // the tests look for.
    return static_cast<Role>(reply.isValid() ? reply.value() : 0);
}

QString AccessibleDesktop::name(const Node& node) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(node.service, node.path, kProperties, QStringLiteral("Get"));
    call << kAccessible << QStringLiteral("Name");
    const QDBusReply<QDBusVariant> reply = connection_.call(call, QDBus::Block, 5000);
    return reply.isValid() ? reply.value().variant().toString() : QString();
}

QString AccessibleDesktop::text(const Node& node) {
    // Asked of what has none, GNOME Shell answers but complains in its log.
    const QDBusMessage asked = QDBusMessage::createMethodCall(node.service, node.path, kAccessible,
                                                              QStringLiteral("GetInterfaces"));
    const QDBusReply<QStringList> interfaces = connection_.call(asked, QDBus::Block, 5000);
    // Only nodes that list the Text interface are asked for their text; any other node, or a
    // failed query, gives an empty string.
    if (!interfaces.isValid() || !interfaces.value().contains(kText)) {
        return {};
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(node.service, node.path, kText, QStringLiteral("GetText"));
    call << 0 << -1; // all of it
    const QDBusReply<QString> reply = connection_.call(call, QDBus::Block, 5000);
    return reply.isValid() ? reply.value() : QString();
}

// An error or an empty reply gives a default QRect.
QRect AccessibleDesktop::extents(const Node& node) {
    QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path,
                                                       QStringLiteral("org.a11y.atspi.Component"),
                                                       QStringLiteral("GetExtents"));
    call << kScreenCoordinates;
    const QDBusMessage reply = connection_.call(call, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    // (iiii): x, y, width, height
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    const QDBusArgument box = reply.arguments().constFirst().value<QDBusArgument>();
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    return {x, y, width, height};
}

// GetState answers an array of 32-bit words; the first word holds state bits 0 to 31. Example: a
// first word of 0x02000000 gives (0x02000000 >> 25) & 1 = 1, showing, while a first word of 0
// gives not showing. An error or an empty array also counts as not showing.
bool AccessibleDesktop::isShowing(const Node& node) {
    const QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path, kAccessible,
                                                             QStringLiteral("GetState"));
    const QDBusMessage reply = connection_.call(call, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return false;
    }
    const QList<uint> states = qdbus_cast<QList<uint>>(reply.arguments().constFirst());
    return !states.isEmpty() && ((states.constFirst() >> kShowingState) & 1U) != 0;
}

} // namespace e2e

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

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
// AT-SPI's roles and its state bit for what is on the screen now.
constexpr uint kAlertRole = 2;
constexpr uint kLabelRole = 29;
constexpr uint kPushButtonRole = 43;
constexpr uint kShowingState = 25;
// Programs' trees are shallow; this bounds a walk through a tree that loops.
constexpr int kDeepestLevel = 12;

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

AccessibleDesktop::AccessibleDesktop(const SessionBus& sessionBus)
    : connectionName_(QStringLiteral("e2e-accessibility-") + QUuid::createUuid().toString()),
      connection_(
          QDBusConnection::connectToBus(accessibilityBusAddress(sessionBus), connectionName_)) {
    if (!connection_.isConnected()) {
        throw std::runtime_error("The accessibility bus could not be reached: " +
                                 connection_.lastError().message().toStdString());
    }
}

AccessibleDesktop::~AccessibleDesktop() {
    QDBusConnection::disconnectFromBus(connectionName_);
}

QStringList AccessibleDesktop::messageBoxesOf(qint64 pid) {
    QStringList texts;
    visitShownAlerts(pid, [&](const Node& alert) {
        QStringList lines;
        for (const Node& child : children(alert)) {
            const QString text = name(child);
            if (role(child) == kLabelRole && !text.isEmpty()) {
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
    return shown.isEmpty() ? std::nullopt : std::optional(shown.constFirst());
}

bool AccessibleDesktop::pressMessageBoxButton(qint64 pid, const QString& button) {
    bool pressed = false;
    std::function<bool(const Node&, int)> press = [&](const Node& node, int level) {
        if (role(node) == kPushButtonRole && name(node) == button) {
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

template <typename Visit> void AccessibleDesktop::visitShownAlerts(qint64 pid, Visit visit) {
    const QDBusConnectionInterface* bus = connection_.interface();
    std::function<bool(const Node&, int)> walk = [&](const Node& node, int level) {
        if (role(node) == kAlertRole && isShowing(node)) {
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

uint AccessibleDesktop::role(const Node& node) {
    const QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path, kAccessible,
                                                             QStringLiteral("GetRole"));
    const QDBusReply<uint> reply = connection_.call(call, QDBus::Block, 5000);
    return reply.isValid() ? reply.value() : 0;
}

QString AccessibleDesktop::name(const Node& node) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        node.service, node.path, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    call << kAccessible << QStringLiteral("Name");
    const QDBusReply<QDBusVariant> reply = connection_.call(call, QDBus::Block, 5000);
    return reply.isValid() ? reply.value().variant().toString() : QString();
}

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

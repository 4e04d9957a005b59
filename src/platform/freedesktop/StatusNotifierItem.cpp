/*
 * Puts an item on the session bus under a name unique to this process and instance, registers it
 * with the StatusNotifierWatcher, and tells its owner whether a host shows it. Three kinds of
 * event drive it: the service watcher seeing the watcher's name change owner, the watcher's host
 * signals, and replies to asynchronous calls. Each reply carries a generation number, so answers
 * from a watcher that has since gone are dropped. Status, tool tip and label changes go out as raw
 * bus signals, and only after the first show has put the item on the bus.
 */
#include "platform/freedesktop/StatusNotifierItem.h"

#include "platform/freedesktop/DBusTypes.h"
#include "platform/freedesktop/StatusNotifierItemAdaptor.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <utility>

namespace platform {
namespace {

constexpr QLatin1String kWatcherService("org.kde.StatusNotifierWatcher");
constexpr QLatin1String kWatcherPath("/StatusNotifierWatcher");
constexpr QLatin1String kItemPath("/StatusNotifierItem");
constexpr QLatin1String kItemInterface("org.kde.StatusNotifierItem");

// The counter is per process. For example, the second item made in process 1234 is named
// org.kde.StatusNotifierItem-1234-2.
QString uniqueServiceName() {
    static int instances = 0;
    return QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++instances);
}

} // namespace

StatusNotifierItem::StatusNotifierItem(QDBusConnection connection, QString id,
                                       QtStatusItemIcon icon, QString menuPath, Callbacks callbacks)
    : connection_(std::move(connection)), serviceName_(uniqueServiceName()), id_(std::move(id)),
      icon_(std::move(icon)), menuPath_(std::move(menuPath)), callbacks_(std::move(callbacks)),
      adaptor_(new StatusNotifierItemAdaptor(this)),
      watcherWatcher_(new QDBusServiceWatcher(kWatcherService, connection_,
                                              QDBusServiceWatcher::WatchForOwnerChange, this)) {
    // Registers the image and tool tip types with Qt D-Bus before the adaptor's properties can be
    // marshalled.
    registerDBusTypes();
    connect(watcherWatcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                // Before the first show the item has no name to register, so owner changes are
                // ignored. setShown checks the watcher's presence itself when the item goes on the
                // bus.
                if (!onBus_) {
                    return;
                }
                if (newOwner.isEmpty()) {
                    watcherGone();
                } else {
                    watcherAppeared();
                }
            });
    // Whichever process owns the watcher's name: Qt follows the name to its owner.
    for (const char* change : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"}) {
        connection_.connect(kWatcherService, kWatcherPath, kWatcherService, QLatin1String(change),
                            this, SLOT(askWhetherAHostIsRegistered()));
    }
}

// Only an item that went on the bus has an object and a name to give back.
StatusNotifierItem::~StatusNotifierItem() {
    if (onBus_) {
        connection_.unregisterObject(kItemPath);
        connection_.unregisterService(serviceName_);
    }
}

void StatusNotifierItem::setShown(bool shown) {
    if (onBus_) {
        // The condition holds exactly when the state changes: showing while passive, or hiding
        // while active. A repeated call sends nothing.
        if (shown == passive_) {
            passive_ = !shown;
            sendSignal(QStringLiteral("NewStatus"), {status()});
        }
        return;
    }
    if (!shown) {
        return;
    }
    // Set before registering, so the service-watcher handler, sendSignal and the replies all see
    // the item as on the bus.
    onBus_ = true;
    connection_.registerObject(kItemPath, this, QDBusConnection::ExportAdaptors);
    connection_.registerService(serviceName_);
    const QDBusConnectionInterface* bus = connection_.interface();
    // The service watcher reports only changes, so a watcher already running must be asked for
    // here, or it would never get the item. With no watcher, watcherGone still reports false to
    // the owner, because hostAvailable_ starts empty.
    if (bus != nullptr && bus->isServiceRegistered(kWatcherService)) {
        watcherAppeared();
    } else {
        watcherGone();
    }
}

void StatusNotifierItem::setToolTip(const QString& toolTip) {
    if (toolTip == toolTip_) {
        return;
    }
    toolTip_ = toolTip;
    // The signal carries no arguments; hosts read the ToolTip property again.
    sendSignal(QStringLiteral("NewToolTip"), {});
}

void StatusNotifierItem::setLabel(const QString& label) {
    if (label == label_) {
        return;
    }
    label_ = label;
    // The label's peers follow this signal alone; the label is its own guide to the width.
    sendSignal(QStringLiteral("XAyatanaNewLabel"), {label_, label_});
    // The tool tip's text is the label, for panels that show no label.
    sendSignal(QStringLiteral("NewToolTip"), {});
}

void StatusNotifierItem::openMenu(QPoint position) const {
    callbacks_.openMenu(position);
}

void StatusNotifierItem::watcherAppeared() {
    // The new generation voids replies still pending from an earlier watcher. registered_ stays
    // false until this watcher answers, so host signals arriving before then are not followed up.
    const unsigned generation = ++watcherGeneration_;
    registered_ = false;
    QDBusMessage registration =
        QDBusMessage::createMethodCall(kWatcherService, kWatcherPath, kWatcherService,
                                       QStringLiteral("RegisterStatusNotifierItem"));
    registration << serviceName_;
    auto* pending = new QDBusPendingCallWatcher(connection_.asyncCall(registration), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, generation](QDBusPendingCallWatcher* finished) {
                // Deleted later, because the watcher object is still emitting finished.
                finished->deleteLater();
                if (generation != watcherGeneration_) {
                    return;
                }
                // A watcher that refuses the item shows it nowhere: as good as no host, so
                // that the tray icon stands in until the next watcher comes.
                if (finished->isError()) {
                    setHostAvailable(false);
                    return;
                }
                registered_ = true;
                // Asks at once, since a host may have registered before the item did, and that
                // signal is not sent again.
                askWhetherAHostIsRegistered();
            });
}

void StatusNotifierItem::watcherGone() {
    ++watcherGeneration_;
    registered_ = false;
    setHostAvailable(false);
}

void StatusNotifierItem::askWhetherAHostIsRegistered() {
    if (!registered_) {
        return;
    }
    // The generation is taken now. If the watcher goes, or a new one comes, before the answer
    // arrives, the answer is dropped.
    const unsigned generation = watcherGeneration_;
    QDBusMessage question = QDBusMessage::createMethodCall(
        kWatcherService, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    question << QString(kWatcherService) << QStringLiteral("IsStatusNotifierHostRegistered");
    auto* pending = new QDBusPendingCallWatcher(connection_.asyncCall(question), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, generation](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                if (generation != watcherGeneration_) {
                    return;
                }
                const QDBusMessage reply = finished->reply();
                // Properties.Get wraps the value in a variant. An error reply, a missing argument
                // or a non-boolean value all read as false.
                setHostAvailable(
                    reply.type() == QDBusMessage::ReplyMessage &&
                    reply.arguments().value(0).value<QDBusVariant>().variant().toBool());
            });
}

void StatusNotifierItem::setHostAvailable(bool available) {
    // Repeats are dropped. The first call always reaches the owner, because the optional starts
    // empty.
    if (hostAvailable_ == available) {
        return;
    }
    hostAvailable_ = available;
    callbacks_.hostAvailable(available);
}

void StatusNotifierItem::sendSignal(const QString& name, const QVariantList& arguments) {
    // Off the bus, the item has no one to tell: whoever finds it reads it afresh.
    if (!onBus_) {
        return;
    }
    // Straight onto the bus: the adaptor's signals would be relayed through a queued call.
    QDBusMessage signal = QDBusMessage::createSignal(kItemPath, kItemInterface, name);
    signal.setArguments(arguments);
    connection_.send(signal);
}

} // namespace platform

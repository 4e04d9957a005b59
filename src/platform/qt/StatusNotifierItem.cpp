/*
 * Publishes a StatusNotifierItem on the session bus under a service name unique to the process and
 * instance, and registers it with the StatusNotifierWatcher. It watches the watcher's bus name,
 * announces itself again when a new owner appears, and reports false through shownByWatcher when
 * the name is lost or registration fails. Tool tip and label changes are signalled only when the
 * value changes.
 */
#include "platform/qt/StatusNotifierItem.h"

#include "platform/qt/StatusNotifierItemAdaptor.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <utility>

namespace platform {
namespace {

constexpr QLatin1String kWatcherService("org.kde.StatusNotifierWatcher");
constexpr QLatin1String kWatcherPath("/StatusNotifierWatcher");
constexpr QLatin1String kItemPath("/StatusNotifierItem");
constexpr QLatin1String kItemInterface("org.kde.StatusNotifierItem");

QString uniqueServiceName() {
    // Counts items in the process so that each gets its own name: with pid 4321, the first is
    // org.kde.StatusNotifierItem-4321-1 and the next is org.kde.StatusNotifierItem-4321-2.
    static int instances = 0;
    return QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++instances);
}

} // namespace

StatusNotifierItem::StatusNotifierItem(QDBusConnection connection, QString id, DBusImageList icon,
                                       QString menuPath, Callbacks callbacks)
    : connection_(std::move(connection)), serviceName_(uniqueServiceName()), id_(std::move(id)),
      icon_(std::move(icon)), menuPath_(std::move(menuPath)), callbacks_(std::move(callbacks)),
      adaptor_(new StatusNotifierItemAdaptor(this)),
      watcherWatcher_(new QDBusServiceWatcher(kWatcherService, connection_,
                                              QDBusServiceWatcher::WatchForOwnerChange, this)) {
    registerDBusTypes();
    // The object and service name are registered before the first announcement, so the name the
    // watcher is given already answers.
    connection_.registerObject(kItemPath, this, QDBusConnection::ExportAdaptors);
    connection_.registerService(serviceName_);
    connect(watcherWatcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                // An empty new owner means the watcher left the bus; any new owner gets the item
                // announced again.
                if (newOwner.isEmpty()) {
                    callbacks_.shownByWatcher(false);
                } else {
                    announceToWatcher();
                }
            });
    announceToWatcher();
}

StatusNotifierItem::~StatusNotifierItem() {
    connection_.unregisterObject(kItemPath);
    connection_.unregisterService(serviceName_);
}

void StatusNotifierItem::setToolTip(const QString& toolTip) {
    if (toolTip == toolTip_) {
        return;
    }
    toolTip_ = toolTip;
    emit adaptor_->NewToolTip();
}

void StatusNotifierItem::setLabel(const QString& label) {
    if (label == label_) {
        return;
    }
    label_ = label;
    // The label is sent as its own guide, both in the signal and in the properties.
    emit adaptor_->XAyatanaNewLabel(label_, label_);
    sendPropertiesChanged({{QStringLiteral("XAyatanaLabel"), label_},
                           {QStringLiteral("XAyatanaLabelGuide"), label_}});
}

void StatusNotifierItem::openMenu(QPoint position) const {
    callbacks_.openMenu(position);
}

void StatusNotifierItem::announceToWatcher() {
    const QDBusConnectionInterface* bus = connection_.interface();
    // With no watcher on the bus, the answer is false at once and no call is made.
    if (bus == nullptr || !bus->isServiceRegistered(kWatcherService)) {
        callbacks_.shownByWatcher(false);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kWatcherService, kWatcherPath, kWatcherService,
                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << serviceName_;
    // The call is asynchronous: the reply, not the sending, decides what shownByWatcher is told,
    // and the pending watcher is deleted afterwards.
    auto* pending = new QDBusPendingCallWatcher(connection_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                callbacks_.shownByWatcher(!finished->isError());
                finished->deleteLater();
            });
}

void StatusNotifierItem::sendPropertiesChanged(const QVariantMap& changed) {
    QDBusMessage signal =
        QDBusMessage::createSignal(kItemPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // PropertiesChanged carries the interface, the changed values and an empty list of invalidated
    // names.
    signal << QString(kItemInterface) << changed << QStringList();
    connection_.send(signal);
}

} // namespace platform

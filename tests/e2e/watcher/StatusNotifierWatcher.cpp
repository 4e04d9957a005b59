/*
 * Serves the watcher's two registration calls on the session bus. An item is printed first, then
 * refused with an access-denied error, or kept once and announced. A host is kept once, announced
 * and watched, so that when its name leaves the bus hostGone drops it and announces that.
 */
#include "StatusNotifierWatcher.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusServiceWatcher>
#include <iostream>

StatusNotifierWatcher::StatusNotifierWatcher(QObject* parent, bool waitsForHosts, bool refusesItems)
    : QDBusAbstractAdaptor(parent), waitsForHosts_(waitsForHosts), refusesItems_(refusesItems),
      hostWatcher_(new QDBusServiceWatcher(QString(), QDBusConnection::sessionBus(),
                                           QDBusServiceWatcher::WatchForUnregistration, this)) {
    connect(hostWatcher_, &QDBusServiceWatcher::serviceUnregistered, this,
            &StatusNotifierWatcher::hostGone);
}

void StatusNotifierWatcher::RegisterStatusNotifierItem(const QString& service,
                                                       const QDBusMessage& call) {
    // Flushed at once: the test reads the lines while this runs.
    std::cout << service.toStdString() << std::endl;
    if (refusesItems_) {
        // Marks the reply as delayed so Qt sends no automatic empty reply; the error sent next is
        // the caller's only answer.
        call.setDelayedReply(true);
        QDBusConnection::sessionBus().send(call.createErrorReply(
            QDBusError::AccessDenied, QStringLiteral("No items taken here.")));
        return;
    }
    // A service that registers twice is kept once but announced both times.
    if (!items_.contains(service)) {
        items_.append(service);
    }
    emit StatusNotifierItemRegistered(service);
}

void StatusNotifierWatcher::RegisterStatusNotifierHost(const QString& service) {
    if (hosts_.contains(service)) {
        return;
    }
    hosts_.append(service);
    hostWatcher_->addWatchedService(service);
    emit StatusNotifierHostRegistered();
}

void StatusNotifierWatcher::hostGone(const QString& service) {
    // The watch is dropped first; the signal fires only if the name was in the list.
    hostWatcher_->removeWatchedService(service);
    if (hosts_.removeAll(service) > 0) {
        emit StatusNotifierHostUnregistered();
    }
}

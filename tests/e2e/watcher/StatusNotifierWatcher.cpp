#include "StatusNotifierWatcher.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <iostream>

StatusNotifierWatcher::StatusNotifierWatcher(QObject* parent, bool waitsForHosts)
    : QDBusAbstractAdaptor(parent), waitsForHosts_(waitsForHosts),
      hostWatcher_(new QDBusServiceWatcher(QString(), QDBusConnection::sessionBus(),
                                           QDBusServiceWatcher::WatchForUnregistration, this)) {
    connect(hostWatcher_, &QDBusServiceWatcher::serviceUnregistered, this,
            &StatusNotifierWatcher::hostGone);
}

void StatusNotifierWatcher::RegisterStatusNotifierItem(const QString& service) {
    // Flushed at once: the test reads the lines while this runs.
    std::cout << service.toStdString() << std::endl;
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
    hostWatcher_->removeWatchedService(service);
    if (hosts_.removeAll(service) > 0) {
        emit StatusNotifierHostUnregistered();
    }
}

#include "StatusNotifierWatcher.h"

#include <iostream>

StatusNotifierWatcher::StatusNotifierWatcher(QObject* parent) : QDBusAbstractAdaptor(parent) {}

void StatusNotifierWatcher::RegisterStatusNotifierItem(const QString& service) {
    // Flushed at once: the test reads the lines while this runs.
    std::cout << service.toStdString() << std::endl;
    if (!items_.contains(service)) {
        items_.append(service);
    }
    emit StatusNotifierItemRegistered(service);
}

void StatusNotifierWatcher::RegisterStatusNotifierHost(const QString& /*service*/) {}

// A stand-in for the panel's status-notifier watcher on the session bus, for the tests: it
// takes org.kde.StatusNotifierWatcher and prints the services that register with it. With
// --wait-for-hosts it says that a host is registered only while one is; with --refuse-items it
// answers each item's registration with an error.
#include "StatusNotifierWatcher.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QObject>
#include <iostream>

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::cerr << "No session bus: " << bus.lastError().message().toStdString() << std::endl;
        return 1;
    }
    QObject watcherObject;
    const QStringList arguments = QCoreApplication::arguments();
    new StatusNotifierWatcher(&watcherObject,
                              arguments.contains(QStringLiteral("--wait-for-hosts")),
                              arguments.contains(QStringLiteral("--refuse-items")));
    // The object first, the name last: an item that sees the name can call at once.
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcherObject,
                            QDBusConnection::ExportAdaptors) ||
        !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        std::cerr << "The watcher could not take its place on the bus: "
                  << bus.lastError().message().toStdString() << std::endl;
        return 1;
    }
    return QCoreApplication::exec();
}

/*
 * Appends each delivered signal; received() runs pending events first, then returns the list.
 */
#include "e2e/support/DBusSignalRecorder.h"

#include <QCoreApplication>

namespace e2e {

QList<QDBusMessage> DBusSignalRecorder::received() {
    QCoreApplication::processEvents();
    return received_;
}

void DBusSignalRecorder::record(const QDBusMessage& signal) {
    received_.append(signal);
}

} // namespace e2e

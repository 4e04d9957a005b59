#pragma once

#include <QDBusMessage>
#include <QList>
#include <QObject>

namespace e2e {

// Keeps every D-Bus signal that it is connected to (QDBusConnection::connect with
// SLOT(record(QDBusMessage))). Signals arrive through the test's event loop: received() lets
// the waiting ones in before it answers.
class DBusSignalRecorder final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    QList<QDBusMessage> received();

public Q_SLOTS:
    void record(const QDBusMessage& signal);

private:
    QList<QDBusMessage> received_;
};

} // namespace e2e

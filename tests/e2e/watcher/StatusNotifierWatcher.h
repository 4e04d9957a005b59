#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QString>
#include <QStringList>

class QDBusServiceWatcher;

// What a panel offers status items: org.kde.StatusNotifierWatcher. This one shows nothing; it
// keeps the items that register and prints each registration on standard output, one line
// each, as the item gave it. By default it says that a host is registered, as a panel's
// watcher does; told to wait for hosts, it says so only while a host that registered with it
// is on the bus. Told to refuse items, it answers each item's registration with an error.
class StatusNotifierWatcher final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredStatusNotifierItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    StatusNotifierWatcher(QObject* parent, bool waitsForHosts, bool refusesItems);

    QStringList registeredStatusNotifierItems() const { return items_; }
    bool isStatusNotifierHostRegistered() const { return !waitsForHosts_ || !hosts_.isEmpty(); }
    int protocolVersion() const { return 0; }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& call);
    void RegisterStatusNotifierHost(const QString& service);

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();
    void StatusNotifierHostUnregistered();

private:
    void hostGone(const QString& service);

    bool waitsForHosts_;
    bool refusesItems_;
    QStringList items_;
    QStringList hosts_;
    QDBusServiceWatcher* hostWatcher_;
};

#pragma once

#include "platform/qt/DBusTypes.h"

#include <QDBusConnection>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

class QDBusServiceWatcher;

namespace platform {

class StatusNotifierItemAdaptor;

// Our item on the session bus, announced to the panel's org.kde.StatusNotifierWatcher. It
// announces itself again whenever a watcher appears (the panel may start after the program)
// and tells its owner whether a watcher currently shows it.
class StatusNotifierItem final : public QObject {
public:
    struct Callbacks {
        std::function<void(QPoint)> openMenu;     // a host asks for the menu at a point
        std::function<void(bool)> shownByWatcher; // a watcher took the item, or it is gone
    };

    StatusNotifierItem(QDBusConnection connection, QString id, DBusImageList icon, QString menuPath,
                       Callbacks callbacks);
    ~StatusNotifierItem() override;
    StatusNotifierItem(const StatusNotifierItem&) = delete;
    StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

    const QString& id() const { return id_; }
    const DBusImageList& icon() const { return icon_; }
    const QString& menuPath() const { return menuPath_; }
    const QString& toolTip() const { return toolTip_; }
    const QString& label() const { return label_; }

    void setToolTip(const QString& toolTip);
    // Sends the new label only when it differs from the one shown.
    void setLabel(const QString& label);
    void openMenu(QPoint position) const;

private:
    void announceToWatcher();
    void sendPropertiesChanged(const QVariantMap& changed);

    QDBusConnection connection_;
    QString serviceName_;
    QString id_;
    DBusImageList icon_;
    QString menuPath_;
    Callbacks callbacks_;
    QString toolTip_;
    QString label_;
    StatusNotifierItemAdaptor* adaptor_;
    QDBusServiceWatcher* watcherWatcher_;
};

} // namespace platform

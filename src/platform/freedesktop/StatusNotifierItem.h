#pragma once

#include "platform/freedesktop/QtStatusItemIcon.h"

#include <QDBusConnection>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

class QDBusServiceWatcher;

namespace platform {

class StatusNotifierItemAdaptor;

// Our item on the session bus, announced to the panel's org.kde.StatusNotifierWatcher. It
// announces itself again whenever a watcher appears (the panel may start after the program),
// and tells its owner whether a host (the part of a panel that draws items) is there to show
// it: a watcher is on the bus, has taken the item, and says that a host has registered with it.
class StatusNotifierItem final : public QObject {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<void(QPoint)> openMenu;    // a host asks for the menu at a point
        std::function<void(bool)> hostAvailable; // whether a host shows items, on each change
    };

    StatusNotifierItem(QDBusConnection connection, QString id, QtStatusItemIcon icon,
                       QString menuPath, Callbacks callbacks);
    ~StatusNotifierItem() override;
    StatusNotifierItem(const StatusNotifierItem&) = delete;
    StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

    const QString& id() const { return id_; }
    const QtStatusItemIcon& icon() const { return icon_; }
    const QString& menuPath() const { return menuPath_; }
    const QString& toolTip() const { return toolTip_; }
    const QString& label() const { return label_; }

    // The tool tip's title; its text is the label. Each is announced only when it differs from
    // the one shown.
    void setToolTip(const QString& toolTip);
    void setLabel(const QString& label);
    // The item starts off the bus, and the first show puts it there, announced to the watcher.
    // Once there, it stays: a watcher may be reading an item when its name goes, and
    // Cinnamon's fails then. Hidden, it is passive, which hosts do not show.
    void setShown(bool shown);
    QString status() const {
        return passive_ ? QStringLiteral("Passive") : QStringLiteral("Active");
    }
    void openMenu(QPoint position) const;

private Q_SLOTS:
    // The watcher's word that a host came or went.
    void askWhetherAHostIsRegistered();

private:
    void watcherAppeared();
    void watcherGone();
    void setHostAvailable(bool available);
    void sendSignal(const QString& name, const QVariantList& arguments);

    QDBusConnection connection_;
    QString serviceName_;
    QString id_;
    QtStatusItemIcon icon_;
    QString menuPath_;
    Callbacks callbacks_;
    QString toolTip_;
    QString label_;
    StatusNotifierItemAdaptor* adaptor_;
    QDBusServiceWatcher* watcherWatcher_;
    // Counts the watchers seen, so that a late answer of one that has gone counts for nothing.
    unsigned watcherGeneration_ = 0;
    bool onBus_ = false;
    bool passive_ = false;
    // The present watcher has taken the item: only then can its host show it.
    bool registered_ = false;
    std::optional<bool> hostAvailable_;
};

} // namespace platform

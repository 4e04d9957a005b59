#pragma once

#include "platform/freedesktop/DBusTypes.h"
#include "platform/freedesktop/QtStatusItemIcon.h"

#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace platform {

// Cinnamon's status applet draws status icons of libxapp's own protocol (org.x.StatusIcon), with
// a label beside the icon; status-notifier items reach it through a watcher that drops their
// label. So while a monitor of such icons (the applet) is on the session bus, the item is such
// an icon: an object manager at /org/x/StatusIcon with the icon below it, under a bus name of
// the org.x.StatusIcon namespace, where monitors look for icons. The icon follows the monitors:
// it takes its name when the first comes and gives it up when the last goes, and tells its owner.
class XAppStatusIcon final : public QObject {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<void()> openMenu;  // a click on the icon asks for the menu
        std::function<void(bool)> shown; // whether a monitor shows the icon, on each change
    };

    // Learns at once whether a monitor is there, and shows the icon if so; isShown() tells.
    XAppStatusIcon(QDBusConnection connection, const QString& id, QtStatusItemIcon icon,
                   Callbacks callbacks);
    ~XAppStatusIcon() override;
    XAppStatusIcon(const XAppStatusIcon&) = delete;
    XAppStatusIcon& operator=(const XAppStatusIcon&) = delete;

    bool isShown() const { return shown_; }

    // The label beside the icon and the tool tip (plain text): one announcement for what
    // changed, and none when nothing did.
    void setTexts(const QString& label, const QString& toolTip);
    // Whether the menu is open: the one that a click on the icon asked for, after which the
    // applet draws the icon afresh.
    void setMenuOpen(bool open);

    // What the adaptors answer.
    const QString& name() const { return name_; }
    QString iconName() const { return icon_.fileFor(iconSize_); }
    const QString& label() const { return label_; }
    const QString& toolTip() const { return toolTip_; }
    int iconSize() const { return iconSize_; }
    // The applet's size for the icon, which picks the picture's file.
    void setIconSize(int size);
    bool primaryMenuIsOpen() const { return openMenuButton_ == kPrimaryButton; }
    bool secondaryMenuIsOpen() const { return openMenuButton_ == kSecondaryButton; }
    void buttonReleased(uint button);
    DBusManagedObjects managedObjects() const;

private Q_SLOTS:
    void nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    static constexpr uint kPrimaryButton = 1;
    static constexpr uint kSecondaryButton = 3;

    // Takes or gives up the icon's bus name; whether the icon is shown after it.
    bool show(bool shown);
    void announce(const QVariantMap& changed);

    QDBusConnection connection_;
    QString busName_;
    QString name_;
    QtStatusItemIcon icon_;
    Callbacks callbacks_;
    QString label_;
    QString toolTip_;
    int iconSize_ = 0;
    // The button of the last click that asked for the menu, and the one whose menu is open.
    uint clickedButton_ = 0;
    uint openMenuButton_ = 0;
    QSet<QString> monitors_;
    bool shown_ = false;
};

} // namespace platform

#pragma once

#include "platform/freedesktop/DBusTypes.h"

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>

namespace platform {

class XAppStatusIcon;

// The org.x.StatusIcon interface of the icon; the icon holds the state. The applet writes
// IconSize; everything else is read-only.
class XAppStatusIconAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.x.StatusIcon")
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(QString IconName READ IconName)
    Q_PROPERTY(QString TooltipText READ TooltipText)
    Q_PROPERTY(QString Label READ Label)
    Q_PROPERTY(bool Visible READ Visible)
    Q_PROPERTY(int IconSize READ IconSize WRITE setIconSize)
    Q_PROPERTY(bool PrimaryMenuIsOpen READ PrimaryMenuIsOpen)
    Q_PROPERTY(bool SecondaryMenuIsOpen READ SecondaryMenuIsOpen)
    Q_PROPERTY(QString Metadata READ Metadata)

public:
    // The adaptor of an object that carries only it; the icon answers.
    XAppStatusIconAdaptor(QObject* object, XAppStatusIcon* icon);

    QString Name() const;
    QString IconName() const;
    QString TooltipText() const;
    QString Label() const;
    bool Visible() const { return true; }
    int IconSize() const;
    void setIconSize(int size);
    bool PrimaryMenuIsOpen() const;
    bool SecondaryMenuIsOpen() const;
    QString Metadata() const { return {}; }

public Q_SLOTS: // NOLINT(readability-redundant-access-specifiers)
    void ButtonPress(int x, int y, uint button, uint time, int panelPosition);
    void ButtonRelease(int x, int y, uint button, uint time, int panelPosition);
    void Scroll(int delta, int orientation, uint time);

private:
    XAppStatusIcon* icon_;
};

// The org.freedesktop.DBus.ObjectManager interface above the icon, through which monitors find
// it. The icon is there for as long as the bus name, so the objects never change.
class XAppStatusIconManagerAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.DBus.ObjectManager")

public:
    XAppStatusIconManagerAdaptor(QObject* object, XAppStatusIcon* icon);

public Q_SLOTS: // NOLINT(readability-redundant-access-specifiers)
    platform::DBusManagedObjects GetManagedObjects();

Q_SIGNALS:
    void InterfacesAdded(const QDBusObjectPath& object,
                         const platform::DBusInterfaceProperties& interfaces);
    void InterfacesRemoved(const QDBusObjectPath& object, const QStringList& interfaces);

private:
    XAppStatusIcon* icon_;
};

} // namespace platform

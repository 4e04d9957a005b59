#pragma once

#include "e2e/support/DBusSignalRecorder.h"

#include <QDBusConnection>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace e2e {

// The program's status item as a panel meets it on the session bus: the properties of
// org.kde.StatusNotifierItem on /StatusNotifierItem, and the com.canonical.dbusmenu menu that
// its Menu property names. Reads decode the wire format themselves, so that they show what a
// panel would get. A failed call gives nothing, and lastError() says why.
class StatusNotifierItemClient {
public:
    struct ToolTip {
        QString iconName;
        QString title;
        QString description;
    };
    // One picture of the icon: (iiay), ARGB32 in network byte order.
    struct Pixmap {
        int width = 0;
        int height = 0;
        QByteArray pixels;
    };
    // One node of the menu's layout: (ia{sv}av).
    struct MenuItem {
        int id = 0;
        QVariantMap properties;
        QList<MenuItem> children;
    };

    // Starts listening for the item's label and tool-tip changes at once.
    StatusNotifierItemClient(QDBusConnection connection, QString service);

    const QString& service() const { return service_; }
    const QString& lastError() const { return lastError_; }

    std::optional<QVariant> property(const QString& name);
    std::optional<QString> label();
    std::optional<ToolTip> toolTip();
    std::optional<QList<Pixmap>> iconPixmaps();
    std::optional<QString> menuPath();

    // The whole menu (GetLayout from the root, all levels, all properties).
    std::optional<MenuItem> menuLayout();
    // Clicks the entry as a panel does: Event(id, "clicked", 0, 0). Whether the call went
    // through.
    bool clickMenuEntry(int id);

    // The labels announced so far with XAyatanaNewLabel, oldest first.
    QStringList announcedLabels();
    // How many NewToolTip signals the item has sent so far.
    qsizetype announcedToolTips();
    // How many PropertiesChanged signals the item has sent so far.
    qsizetype announcedPropertyChanges();

private:
    std::optional<QList<QVariant>> call(const QString& path, const QString& interface,
                                        const QString& method, const QList<QVariant>& arguments);

    QDBusConnection connection_;
    QString service_;
    QString lastError_;
    DBusSignalRecorder labelChanges_;
    DBusSignalRecorder toolTipChanges_;
    DBusSignalRecorder propertyChanges_;
};

} // namespace e2e

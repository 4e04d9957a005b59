/*
 * Declares the Qt adaptor that exports the dbusmenu interface on the exporter's object. Its slots
 * become the interface's methods and its Qt properties its fixed read-only properties; its signals
 * are emitted through it, as setEntries does for LayoutUpdated.
 */
#pragma once

#include "platform/freedesktop/DBusTypes.h"

#include <QDBusAbstractAdaptor>
#include <QDBusVariant>
#include <QStringList>

namespace platform {

class DBusMenuExporter;

// The com.canonical.dbusmenu interface of an exported menu; the exporter does the work. A call
// about an id that names no item, or about a property that the item lacks, is answered with
// org.freedesktop.DBus.Error.InvalidArgs.
class DBusMenuAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ Version)
    Q_PROPERTY(QString TextDirection READ TextDirection)
    Q_PROPERTY(QString Status READ Status)
    Q_PROPERTY(QStringList IconThemePath READ IconThemePath)

public:
    // The exporter becomes the adaptor's Qt parent and deletes it, so the stored pointer stays
    // valid for the adaptor's whole life.
    explicit DBusMenuAdaptor(DBusMenuExporter* exporter);

    // Version 3 of the protocol; the other properties report left-to-right text, normal status and
    // no icon theme paths.
    uint Version() const { return 3; }
    QString TextDirection() const { return QStringLiteral("ltr"); }
    QString Status() const { return QStringLiteral("normal"); }
    QStringList IconThemePath() const { return {}; }

public Q_SLOTS: // NOLINT(readability-redundant-access-specifiers)
    // Reference arguments such as item here and idErrors below become extra return values of the
    // D-Bus method.
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   platform::DBusMenuLayoutItem& item);
    platform::DBusMenuItemList GetGroupProperties(const QList<int>& ids,
                                                  const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const platform::DBusMenuEventList& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

Q_SIGNALS:
    void ItemsPropertiesUpdated(const platform::DBusMenuItemList& updatedProperties,
                                const platform::DBusMenuItemKeysList& removedProperties);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    DBusMenuExporter* exporter_;
};

} // namespace platform

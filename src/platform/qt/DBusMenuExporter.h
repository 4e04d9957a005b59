#pragma once

#include "platform/StatusMenu.h"
#include "platform/qt/DBusTypes.h"

#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <vector>

namespace platform {

class DBusMenuAdaptor;

// Publishes a status menu over com.canonical.dbusmenu, so that the panel draws it, and reports
// the entry that the user clicked. Item ids are the entries' positions plus one; 0 is the root.
class DBusMenuExporter final : public QObject {
public:
    using Activation = std::function<void(const StatusMenuItem&)>;

    DBusMenuExporter(QDBusConnection connection, QString objectPath, Activation onActivated);
    ~DBusMenuExporter() override;
    DBusMenuExporter(const DBusMenuExporter&) = delete;
    DBusMenuExporter& operator=(const DBusMenuExporter&) = delete;

    const QString& objectPath() const { return objectPath_; }
    void setEntries(std::vector<StatusMenuItem> entries);

    // What the adaptor answers.
    uint layout(int parentId, int recursionDepth, const QStringList& propertyNames,
                DBusMenuLayoutItem& item) const;
    DBusMenuItemList groupProperties(const QList<int>& ids, const QStringList& names) const;
    QVariant property(int id, const QString& name) const;
    bool handleEvent(int id, const QString& eventId);

private:
    bool exists(int id) const;
    QVariantMap properties(int id, const QStringList& names) const;

    QDBusConnection connection_;
    QString objectPath_;
    Activation onActivated_;
    DBusMenuAdaptor* adaptor_;
    std::vector<StatusMenuItem> entries_;
    uint revision_ = 1;
};

} // namespace platform

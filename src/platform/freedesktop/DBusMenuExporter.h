#pragma once

#include "platform/StatusMenu.h"
#include "platform/freedesktop/DBusTypes.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

class DBusMenuAdaptor;

// Publishes a status menu over com.canonical.dbusmenu, so that the panel draws it, and reports
// the entry that the user clicked. Item ids are the entries' positions plus one; 0 is the root.
//
// Any process on the session bus may call the menu, with any arguments: every answer is built
// from the few items there are, whatever the size of the request, and an id that names no
// item gives nothing, which the adaptor answers with an error.
class DBusMenuExporter final : public QObject, protected QDBusContext {
    Q_OBJECT

public:
    using Activation = std::function<void(const StatusMenuItem&)>;

    // How many of the property names in a request are looked at; the menu publishes five.
    static constexpr int kMaxPropertyNames = 64;

    DBusMenuExporter(QDBusConnection connection, QString objectPath, Activation onActivated);
    ~DBusMenuExporter() override;
    DBusMenuExporter(const DBusMenuExporter&) = delete;
    DBusMenuExporter& operator=(const DBusMenuExporter&) = delete;

    const QString& objectPath() const { return objectPath_; }
    void setEntries(std::vector<StatusMenuItem> entries);

    // What the adaptor answers.
    bool exists(int id) const;
    uint revision() const { return revision_; }
    std::optional<DBusMenuLayoutItem> layout(int parentId, int recursionDepth,
                                             const QStringList& propertyNames) const;
    // The items that the ids name, each once, in the order first asked for.
    DBusMenuItemList groupProperties(const QList<int>& ids, const QStringList& names) const;
    std::optional<QVariant> property(int id, const QString& name) const;
    // Whether the id names an item; a click on an enabled entry activates it.
    bool handleEvent(int id, const QString& eventId);
    // The ids among the events' that name no item. Each entry is activated at most once.
    QList<int> handleEvents(const DBusMenuEventList& events);
    // Answers the bus call being handled with InvalidArgs in place of its reply. (Qt D-Bus
    // gives the call's context to the object that the adaptor serves.)
    void refuseCall(const QString& message) const;

private:
    QVariantMap properties(int id, unsigned wanted) const;

    QDBusConnection connection_;
    QString objectPath_;
    Activation onActivated_;
    DBusMenuAdaptor* adaptor_;
    std::vector<StatusMenuItem> entries_;
    uint revision_ = 1;
};

} // namespace platform

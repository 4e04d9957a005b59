/*
 * Publishes a flat list of status-menu entries as a dbusmenu tree: a root with id 0 whose children
 * are the entries at ids 1 to N. Each query rebuilds the requested properties from entries_.
 * setEntries replaces the list and raises revision_, and clicks on an entry reach the activation
 * callback.
 */
#include "platform/qt/DBusMenuExporter.h"

#include "platform/qt/DBusMenuAdaptor.h"

#include <utility>

namespace platform {
namespace {

constexpr int kRootId = 0;

// In dbusmenu labels an underscore marks a mnemonic; a literal one is doubled.
QString menuLabel(const std::string& title) {
    QString label = QString::fromStdString(title);
    label.replace(QLatin1Char('_'), QStringLiteral("__"));
    return label;
}

// An empty name list means every property; names the item lacks are skipped.
QVariantMap filtered(const QVariantMap& properties, const QStringList& names) {
    if (names.isEmpty()) {
        return properties;
    }
    QVariantMap kept;
    for (const QString& name : names) {
        if (const auto found = properties.find(name); found != properties.end()) {
            kept.insert(name, found.value());
        }
    }
    return kept;
}

} // namespace

DBusMenuExporter::DBusMenuExporter(QDBusConnection connection, QString objectPath,
                                   Activation onActivated)
    : connection_(std::move(connection)), objectPath_(std::move(objectPath)),
      onActivated_(std::move(onActivated)), adaptor_(new DBusMenuAdaptor(this)) {
    // Types are registered before the object so that the replies can be marshalled; ExportAdaptors
    // publishes adaptor_, which was made above as this object's child.
    registerDBusTypes();
    connection_.registerObject(objectPath_, this, QDBusConnection::ExportAdaptors);
}

DBusMenuExporter::~DBusMenuExporter() {
    connection_.unregisterObject(objectPath_);
}

void DBusMenuExporter::setEntries(std::vector<StatusMenuItem> entries) {
    entries_ = std::move(entries);
    // Every change counts as a new layout of the whole menu under the root.
    ++revision_;
    emit adaptor_->LayoutUpdated(revision_, kRootId);
}

bool DBusMenuExporter::exists(int id) const {
    // With three entries, ids 0 to 3 exist and id 3 maps to entries_[2].
    return id >= kRootId && static_cast<std::size_t>(id) <= entries_.size();
}

QVariantMap DBusMenuExporter::properties(int id, const QStringList& names) const {
    QVariantMap all;
    if (id == kRootId) {
        all.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    } else if (exists(id)) {
        const StatusMenuItem& entry = entries_[static_cast<std::size_t>(id - 1)];
        if (entry.Separator) {
            all.insert(QStringLiteral("type"), QStringLiteral("separator"));
        } else {
            all.insert(QStringLiteral("label"), menuLabel(entry.Title));
        }
        all.insert(QStringLiteral("enabled"), entry.Enabled);
        all.insert(QStringLiteral("visible"), true);
    }
    return filtered(all, names);
}

uint DBusMenuExporter::layout(int parentId, int recursionDepth, const QStringList& propertyNames,
                              DBusMenuLayoutItem& item) const {
    // An unknown parent falls back to the root. Only the root has children, and they are listed
    // when recursionDepth is not 0, so for -1 or any positive depth.
    const int id = exists(parentId) ? parentId : kRootId;
    item = DBusMenuLayoutItem{id, properties(id, propertyNames), {}};
    if (id == kRootId && recursionDepth != 0) {
        for (std::size_t index = 0; index < entries_.size(); ++index) {
            const int childId = static_cast<int>(index) + 1;
            item.children.append({childId, properties(childId, propertyNames), {}});
        }
    }
    return revision_;
}

DBusMenuItemList DBusMenuExporter::groupProperties(const QList<int>& ids,
                                                   const QStringList& names) const {
    DBusMenuItemList items;
    for (const int id : ids) {
        // Unknown ids are left out of the reply instead of failing it; the root 0 is included.
        if (exists(id)) {
            items.append({id, properties(id, names)});
        }
    }
    return items;
}

QVariant DBusMenuExporter::property(int id, const QString& name) const {
    // All properties are built and then the one asked for is taken; an unknown name or id gives an
    // empty QVariant.
    return properties(id, {}).value(name);
}

bool DBusMenuExporter::handleEvent(int id, const QString& eventId) {
    if (!exists(id) || id == kRootId) {
        return false;
    }
    const StatusMenuItem& entry = entries_[static_cast<std::size_t>(id - 1)];
    // Other events, and clicks on disabled entries or separators, are still accepted (true) but
    // are not acted on.
    if (eventId == QLatin1String("clicked") && entry.Enabled && !entry.Separator) {
        onActivated_(entry);
    }
    return true;
}

} // namespace platform

/*
 * Publishes a flat list of status menu entries as a dbusmenu tree over D-Bus: id 0 is the root,
 * and entry i has id i + 1 with no deeper levels. The adaptor forwards each call here. Properties
 * are picked as a bit set from the requested names and built per item on demand. setEntries
 * replaces the list, raises the revision and announces the new layout, and clicks on enabled
 * entries reach the activation callback.
 */
#include "platform/freedesktop/DBusMenuExporter.h"

#include "platform/freedesktop/DBusMenuAdaptor.h"

#include <QDBusError>
#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {
namespace {

constexpr int kRootId = 0;

// The properties that the menu publishes, as bits of a set.
constexpr const char* kPropertyNames[] = {"children-display", "type", "label", "enabled",
                                          "visible"};
// Each bit is 1 shifted by the name's index in kPropertyNames, so the two must stay in the same
// order: "label" at index 2 gives 4, which is kLabel. An unknown name gives 0.
constexpr unsigned kChildrenDisplay = 1U << 0U;
constexpr unsigned kType = 1U << 1U;
constexpr unsigned kLabel = 1U << 2U;
constexpr unsigned kEnabled = 1U << 3U;
constexpr unsigned kVisible = 1U << 4U;
constexpr unsigned kAllProperties = (1U << std::size(kPropertyNames)) - 1U;

unsigned propertyBit(const QString& name) {
    for (std::size_t index = 0; index < std::size(kPropertyNames); ++index) {
        if (name == QLatin1String(kPropertyNames[index])) {
            return 1U << index;
        }
    }
    return 0;
}

// The published properties among the names asked for; no names ask for all of them.
unsigned wantedProperties(const QStringList& names) {
    if (names.isEmpty()) {
        return kAllProperties;
    }
    unsigned wanted = 0;
    // Only the first kMaxPropertyNames names are read. If none of them is published, the set is 0
    // and items go out without properties.
    const qsizetype looked = std::min<qsizetype>(names.size(), DBusMenuExporter::kMaxPropertyNames);
    for (qsizetype index = 0; index < looked; ++index) {
        wanted |= propertyBit(names[index]);
    }
    return wanted;
}

// In dbusmenu labels an underscore marks a mnemonic; a literal one is doubled.
QString menuLabel(const std::string& title) {
    QString label = QString::fromStdString(title);
    // For example, "Save_As" becomes "Save__As", so the underscore is shown rather than marking a
    // mnemonic.
    label.replace(QLatin1Char('_'), QStringLiteral("__"));
    return label;
}

} // namespace

DBusMenuExporter::DBusMenuExporter(QDBusConnection connection, QString objectPath,
                                   Activation onActivated)
    : connection_(std::move(connection)), objectPath_(std::move(objectPath)),
      onActivated_(std::move(onActivated)), adaptor_(new DBusMenuAdaptor(this)) {
    // The types are registered and the adaptor already exists before the object is exported, so
    // ExportAdaptors finds the adaptor.
    registerDBusTypes();
    connection_.registerObject(objectPath_, this, QDBusConnection::ExportAdaptors);
}

DBusMenuExporter::~DBusMenuExporter() {
    connection_.unregisterObject(objectPath_);
}

void DBusMenuExporter::setEntries(std::vector<StatusMenuItem> entries) {
    entries_ = std::move(entries);
    ++revision_;
    // Naming the root as parent tells clients to fetch the whole layout again under the new
    // revision.
    emit adaptor_->LayoutUpdated(revision_, kRootId);
}

bool DBusMenuExporter::exists(int id) const {
    // With three entries, ids 0 to 3 exist; 4 and negative ids do not.
    return id >= kRootId && static_cast<std::size_t>(id) <= entries_.size();
}

// Expects an existing id. The root only reports that its children form a submenu; a separator has
// a type and no label, and any other entry has a label and no type.
QVariantMap DBusMenuExporter::properties(int id, unsigned wanted) const {
    QVariantMap all;
    const auto add = [&](unsigned property, const char* name, const QVariant& value) {
        if ((wanted & property) != 0) {
            all.insert(QLatin1String(name), value);
        }
    };
    if (id == kRootId) {
        add(kChildrenDisplay, "children-display", QStringLiteral("submenu"));
        return all;
    }
    const StatusMenuItem& entry = entries_[static_cast<std::size_t>(id - 1)];
    if (entry.Separator) {
        add(kType, "type", QStringLiteral("separator"));
    } else {
        add(kLabel, "label", menuLabel(entry.Title));
    }
    add(kEnabled, "enabled", entry.Enabled);
    add(kVisible, "visible", true);
    return all;
}

std::optional<DBusMenuLayoutItem> DBusMenuExporter::layout(int parentId, int recursionDepth,
                                                           const QStringList& propertyNames) const {
    if (!exists(parentId)) {
        return std::nullopt;
    }
    const unsigned wanted = wantedProperties(propertyNames);
    DBusMenuLayoutItem item{parentId, properties(parentId, wanted), {}};
    // Any nonzero depth adds the single level of children there is; a parent other than the root
    // gets none.
    if (parentId == kRootId && recursionDepth != 0) {
        for (std::size_t index = 0; index < entries_.size(); ++index) {
            const int childId = static_cast<int>(index) + 1;
            item.children.append({childId, properties(childId, wanted), {}});
        }
    }
    return item;
}

DBusMenuItemList DBusMenuExporter::groupProperties(const QList<int>& ids,
                                                   const QStringList& names) const {
    const unsigned wanted = wantedProperties(names);
    // Holds one slot per existing id, so duplicates are dropped, and the loop stops once every id
    // has been answered; unknown ids are skipped without an error.
    std::vector<bool> given(entries_.size() + 1, false);
    DBusMenuItemList items;
    for (const int id : ids) {
        if (!exists(id) || given[static_cast<std::size_t>(id)]) {
            continue;
        }
        given[static_cast<std::size_t>(id)] = true;
        items.append({id, properties(id, wanted)});
        if (static_cast<std::size_t>(items.size()) == given.size()) {
            break;
        }
    }
    return items;
}

std::optional<QVariant> DBusMenuExporter::property(int id, const QString& name) const {
    const unsigned wanted = propertyBit(name);
    if (!exists(id) || wanted == 0) {
        return std::nullopt;
    }
    const QVariantMap found = properties(id, wanted);
    // A published name the item lacks, such as type on a labelled entry, leaves the map empty.
    if (found.isEmpty()) {
        return std::nullopt;
    }
    return found.first();
}

bool DBusMenuExporter::handleEvent(int id, const QString& eventId) {
    if (!exists(id)) {
        return false;
    }
    // The root takes the menu's opened and closed events, which change nothing here.
    if (id == kRootId) {
        return true;
    }
    const StatusMenuItem& entry = entries_[static_cast<std::size_t>(id - 1)];
    // Other event ids, and clicks on disabled entries or separators, are still accepted but do
    // nothing.
    if (eventId == QLatin1String("clicked") && entry.Enabled && !entry.Separator) {
        onActivated_(entry);
    }
    return true;
}

QList<int> DBusMenuExporter::handleEvents(const DBusMenuEventList& events) {
    std::vector<bool> clicked(entries_.size() + 1, false);
    QList<int> unknown;
    for (const DBusMenuEvent& event : events) {
        if (!exists(event.id)) {
            unknown.append(event.id);
            continue;
        }
        if (event.eventId == QLatin1String("clicked")) {
            // Repeated clicks on one id within a group activate it once; other events are all
            // passed on.
            if (clicked[static_cast<std::size_t>(event.id)]) {
                continue;
            }
            clicked[static_cast<std::size_t>(event.id)] = true;
        }
        handleEvent(event.id, event.eventId);
    }
    return unknown;
}

void DBusMenuExporter::refuseCall(const QString& message) const {
    // Outside a D-Bus call nothing is sent.
    if (calledFromDBus()) {
        sendErrorReply(QDBusError::InvalidArgs, message);
    }
}

} // namespace platform

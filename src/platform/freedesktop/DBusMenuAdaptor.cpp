/*
 * Answers the dbusmenu D-Bus calls by forwarding them to the exporter. An empty result from the
 * exporter becomes an error reply through refuseCall, with a message naming the id and, for a
 * missing property, at most the first 64 characters of the requested name.
 */
#include "platform/freedesktop/DBusMenuAdaptor.h"

#include "platform/freedesktop/DBusMenuExporter.h"

namespace platform {
namespace {

// A caller may send a name of any length: the error repeats only its start.
constexpr qsizetype kMaxEchoedNameCharacters = 64;

QString noItem(int id) {
    return QStringLiteral("No menu item has the id %1").arg(id);
}

} // namespace

DBusMenuAdaptor::DBusMenuAdaptor(DBusMenuExporter* exporter)
    : QDBusAbstractAdaptor(exporter), exporter_(exporter) {}

uint DBusMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                DBusMenuLayoutItem& item) {
    auto layout = exporter_->layout(parentId, recursionDepth, propertyNames);
    if (!layout.has_value()) {
        exporter_->refuseCall(noItem(parentId));
        // Once refuseCall has replied with an error, this 0 does not reach a D-Bus caller.
        return 0;
    }
    item = std::move(*layout);
    // The revision lets the caller match this layout against later LayoutUpdated signals.
    return exporter_->revision();
}

DBusMenuItemList DBusMenuAdaptor::GetGroupProperties(const QList<int>& ids,
                                                     const QStringList& propertyNames) {
    return exporter_->groupProperties(ids, propertyNames);
}

QDBusVariant DBusMenuAdaptor::GetProperty(int id, const QString& name) {
    const auto value = exporter_->property(id, name);
    if (!value.has_value()) {
        // An existing id here means the name is unknown or the item lacks it, as a separator lacks
        // a label.
        exporter_->refuseCall(exporter_->exists(id)
                                  ? QStringLiteral("The menu item %1 has no property %2")
                                        .arg(id)
                                        .arg(name.left(kMaxEchoedNameCharacters))
                                  : noItem(id));
        // Never sent; an empty variant could not even be marshalled.
        return QDBusVariant(0);
    }
    return QDBusVariant(*value);
}

void DBusMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant& /*data*/,
                            uint /*timestamp*/) {
    // Any event on an existing item is accepted, whatever its event id; the data and timestamp
    // play no part.
    if (!exporter_->handleEvent(id, eventId)) {
        exporter_->refuseCall(noItem(id));
    }
}

QList<int> DBusMenuAdaptor::EventGroup(const DBusMenuEventList& events) {
    return exporter_->handleEvents(events);
}

bool DBusMenuAdaptor::AboutToShow(int id) {
    if (!exporter_->exists(id)) {
        exporter_->refuseCall(noItem(id));
    }
    // The menu never changes while it is open.
    return false;
}

// Unknown ids go into idErrors instead of an error reply, so the rest of the group is still
// answered.
QList<int> DBusMenuAdaptor::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
    idErrors.clear();
    for (const int id : ids) {
        if (!exporter_->exists(id)) {
            idErrors.append(id);
        }
    }
    return {};
}

} // namespace platform

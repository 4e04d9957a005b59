/*
 * Turns the com.canonical.dbusmenu calls that reach the exporter's object into calls on the
 * exporter, which holds the entries and answers every query; the adaptor keeps no state of its
 * own.
 */
#include "platform/qt/DBusMenuAdaptor.h"

#include "platform/qt/DBusMenuExporter.h"

namespace platform {

DBusMenuAdaptor::DBusMenuAdaptor(DBusMenuExporter* exporter)
    : QDBusAbstractAdaptor(exporter), exporter_(exporter) {}

uint DBusMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                DBusMenuLayoutItem& item) {
    return exporter_->layout(parentId, recursionDepth, propertyNames, item);
}

DBusMenuItemList DBusMenuAdaptor::GetGroupProperties(const QList<int>& ids,
                                                     const QStringList& propertyNames) {
    return exporter_->groupProperties(ids, propertyNames);
}

QDBusVariant DBusMenuAdaptor::GetProperty(int id, const QString& name) {
    return QDBusVariant(exporter_->property(id, name));
}

void DBusMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant& /*data*/,
                            uint /*timestamp*/) {
    exporter_->handleEvent(id, eventId);
}

// Returns the ids whose event was refused, meaning unknown ids or the root 0; with two entries,
// events for ids 2 and 9 give [9].
QList<int> DBusMenuAdaptor::EventGroup(const DBusMenuEventList& events) {
    QList<int> idErrors;
    for (const DBusMenuEvent& event : events) {
        if (!exporter_->handleEvent(event.id, event.eventId)) {
            idErrors.append(event.id);
        }
    }
    return idErrors;
}

// The menu is not rebuilt when it opens, so no layout update is asked for.
bool DBusMenuAdaptor::AboutToShow(int /*id*/) {
    return false;
}

QList<int> DBusMenuAdaptor::AboutToShowGroup(const QList<int>& /*ids*/, QList<int>& idErrors) {
    idErrors.clear();
    return {};
}

} // namespace platform

/*
 * Exposes a StatusNotifierItem's state as D-Bus properties and methods. Each property getter reads
 * the item's current value on every call and caches nothing, and the click methods hand the host's
 * point to the item's openMenu.
 */
#include "platform/qt/StatusNotifierItemAdaptor.h"

#include "platform/qt/StatusNotifierItem.h"

namespace platform {

StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(StatusNotifierItem* item)
    : QDBusAbstractAdaptor(item), item_(item) {
    // Automatic relay of the parent's signals is off, so property changes reach the bus only when
    // the item emits them itself.
    setAutoRelaySignals(false);
}

QString StatusNotifierItemAdaptor::Id() const {
    return item_->id();
}

QString StatusNotifierItemAdaptor::Title() const {
    return item_->id();
}

QDBusObjectPath StatusNotifierItemAdaptor::Menu() const {
    return QDBusObjectPath(item_->menuPath());
}

QString StatusNotifierItemAdaptor::IconThemePath() const {
    return item_->icon().themePath;
}

QString StatusNotifierItemAdaptor::IconName() const {
    return item_->icon().name;
}

DBusImageList StatusNotifierItemAdaptor::IconPixmap() const {
    return item_->icon().pixmaps;
}

DBusToolTip StatusNotifierItemAdaptor::ToolTip() const {
    // In the StatusNotifierItem tool tip structure the third field is the title, so only the title
    // carries text and the icon name, pixmaps and description stay empty.
    return DBusToolTip{{}, {}, item_->toolTip(), {}};
}

QString StatusNotifierItemAdaptor::XAyatanaLabel() const {
    return item_->label();
}

QString StatusNotifierItemAdaptor::XAyatanaLabelGuide() const {
    return item_->label();
}

// Primary and context clicks both open the menu at the host's point. Secondary click, scroll and
// the activation token do nothing.
void StatusNotifierItemAdaptor::Activate(int x, int y) {
    item_->openMenu(QPoint(x, y));
}

void StatusNotifierItemAdaptor::SecondaryActivate(int /*x*/, int /*y*/) {}

void StatusNotifierItemAdaptor::ContextMenu(int x, int y) {
    item_->openMenu(QPoint(x, y));
}

void StatusNotifierItemAdaptor::Scroll(int /*delta*/, const QString& /*orientation*/) {}

void StatusNotifierItemAdaptor::ProvideXdgActivationToken(const QString& /*token*/) {}

} // namespace platform

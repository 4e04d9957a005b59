/*
 * Two adaptors give the icon its interface on the bus. One carries the icon's own properties and
 * button methods. The other sits on the manager object and answers GetManagedObjects. Both read
 * from or forward to the XAppStatusIcon at each call. The applet's size goes to setIconSize, and a
 * button release goes to buttonReleased, which alone can open the menu.
 */
#include "platform/freedesktop/XAppStatusIconAdaptor.h"

#include "platform/freedesktop/XAppStatusIcon.h"

namespace platform {

XAppStatusIconAdaptor::XAppStatusIconAdaptor(QObject* object, XAppStatusIcon* icon)
    : QDBusAbstractAdaptor(object), icon_(icon) {
    // XAppStatusIcon announces changes itself as PropertiesChanged signals, so no signal is
    // relayed.
    setAutoRelaySignals(false);
}

QString XAppStatusIconAdaptor::Name() const {
    return icon_->name();
}

QString XAppStatusIconAdaptor::IconName() const {
    return icon_->iconName();
}

QString XAppStatusIconAdaptor::TooltipText() const {
    return icon_->toolTip();
}

QString XAppStatusIconAdaptor::Label() const {
    return icon_->label();
}

int XAppStatusIconAdaptor::IconSize() const {
    return icon_->iconSize();
}

void XAppStatusIconAdaptor::setIconSize(int size) {
    icon_->setIconSize(size);
}

bool XAppStatusIconAdaptor::PrimaryMenuIsOpen() const {
    return icon_->primaryMenuIsOpen();
}

bool XAppStatusIconAdaptor::SecondaryMenuIsOpen() const {
    return icon_->secondaryMenuIsOpen();
}

// Presses are ignored; only a release counts.
void XAppStatusIconAdaptor::ButtonPress(int /*x*/, int /*y*/, uint /*button*/, uint /*time*/,
                                        int /*panelPosition*/) {}

void XAppStatusIconAdaptor::ButtonRelease(int /*x*/, int /*y*/, uint button, uint /*time*/,
                                          int /*panelPosition*/) {
    icon_->buttonReleased(button);
}

void XAppStatusIconAdaptor::Scroll(int /*delta*/, int /*orientation*/, uint /*time*/) {}

XAppStatusIconManagerAdaptor::XAppStatusIconManagerAdaptor(QObject* object, XAppStatusIcon* icon)
    : QDBusAbstractAdaptor(object), icon_(icon) {
    setAutoRelaySignals(false);
}

// The whole tree is the single icon object, with its properties as they stand now.
DBusManagedObjects XAppStatusIconManagerAdaptor::GetManagedObjects() {
    return icon_->managedObjects();
}

} // namespace platform

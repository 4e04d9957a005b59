#include "platform/freedesktop/XAppStatusIcon.h"

#include "platform/freedesktop/XAppStatusIconAdaptor.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <algorithm>
#include <utility>

namespace platform {
namespace {

constexpr QLatin1String kManagerPath("/org/x/StatusIcon");
constexpr QLatin1String kIconPath("/org/x/StatusIcon/Icon");
constexpr QLatin1String kIconInterface("org.x.StatusIcon");
constexpr QLatin1String kMonitorNamespace("org.x.StatusIconMonitor");
constexpr QLatin1String kBusService("org.freedesktop.DBus");
constexpr QLatin1String kBusPath("/org/freedesktop/DBus");
// No panel draws an icon larger than this; a larger size asked for picks the largest picture.
constexpr int kLargestIconSize = 1024;

// A monitor's name is the namespace's own or one below it, as libxapp's icons take it.
bool isMonitorName(const QString& name) {
    return name.startsWith(kMonitorNamespace) &&
           (name.size() == kMonitorNamespace.size() ||
            name.at(kMonitorNamespace.size()) == QLatin1Char('.'));
}

// A name in the namespace where monitors look for icons: the program's name, as far as a bus
// name may carry it, and the process, so that no other instance holds it.
QString busNameFor(const QString& id) {
    QString element;
    for (const QChar character : id) {
        const bool allowed = (character.isLetterOrNumber() && character.unicode() < 0x80) ||
                             character == QLatin1Char('_');
        element.append(allowed ? character : QLatin1Char('_'));
    }
    if (element.isEmpty() || element.front().isDigit()) {
        element.prepend(QLatin1Char('_'));
    }
    return QStringLiteral("org.x.StatusIcon.%1_%2")
        .arg(element)
        .arg(QCoreApplication::applicationPid());
}

} // namespace

XAppStatusIcon::XAppStatusIcon(QDBusConnection connection, const QString& id, QtStatusItemIcon icon,
                               Callbacks callbacks)
    : connection_(std::move(connection)), busName_(busNameFor(id)), name_(id),
      icon_(std::move(icon)), callbacks_(std::move(callbacks)) {
    registerDBusTypes();
    new XAppStatusIconAdaptor(this, this);
    auto* manager = new QObject(this);
    new XAppStatusIconManagerAdaptor(manager, this);
    connection_.registerObject(kManagerPath, manager, QDBusConnection::ExportAdaptors);
    connection_.registerObject(kIconPath, this, QDBusConnection::ExportAdaptors);

    // Followed before the bus is asked, so that no monitor comes or goes unseen in between.
    // Every change of a name's owner comes this way; all but the monitors' are let pass.
    connection_.connect(kBusService, kBusPath, kBusService, QStringLiteral("NameOwnerChanged"),
                        this, SLOT(nameOwnerChanged(QString, QString, QString)));
    const QDBusConnectionInterface* bus = connection_.interface();
    const QDBusReply<QStringList> names =
        bus != nullptr ? bus->registeredServiceNames() : QDBusReply<QStringList>();
    for (const QString& name : names.value()) {
        if (isMonitorName(name)) {
            monitors_.insert(name);
        }
    }
    shown_ = show(!monitors_.isEmpty());
}

XAppStatusIcon::~XAppStatusIcon() {
    show(false);
    connection_.unregisterObject(kIconPath);
    connection_.unregisterObject(kManagerPath);
}

void XAppStatusIcon::setTexts(const QString& label, const QString& toolTip) {
    // The applet reads the tool tip as Pango markup.
    const QString markup = toolTip.toHtmlEscaped();
    QVariantMap changed;
    if (label != label_) {
        label_ = label;
        changed.insert(QStringLiteral("Label"), label_);
    }
    if (markup != toolTip_) {
        toolTip_ = markup;
        changed.insert(QStringLiteral("TooltipText"), toolTip_);
    }
    announce(changed);
}

void XAppStatusIcon::setMenuOpen(bool open) {
    // Only a menu that a click on the icon asked for: one opened from elsewhere is not the
    // applet's business.
    const uint button = open ? std::exchange(clickedButton_, 0U) : 0U;
    if (button == openMenuButton_) {
        return;
    }
    const uint before = std::exchange(openMenuButton_, button);
    QVariantMap changed;
    for (const uint changedButton : {before, button}) {
        if (changedButton == kPrimaryButton) {
            changed.insert(QStringLiteral("PrimaryMenuIsOpen"), primaryMenuIsOpen());
        } else if (changedButton == kSecondaryButton) {
            changed.insert(QStringLiteral("SecondaryMenuIsOpen"), secondaryMenuIsOpen());
        }
    }
    announce(changed);
}

void XAppStatusIcon::setIconSize(int size) {
    const QString before = iconName();
    iconSize_ = std::clamp(size, 0, kLargestIconSize);
    const QString after = iconName();
    if (after != before) {
        announce({{QStringLiteral("IconName"), after}});
    }
}

void XAppStatusIcon::buttonReleased(uint button) {
    // Either button opens the one menu, once it is up, so that the menu can take the pointer.
    if (button != kPrimaryButton && button != kSecondaryButton) {
        return;
    }
    clickedButton_ = button;
    callbacks_.openMenu();
}

DBusManagedObjects XAppStatusIcon::managedObjects() const {
    const QVariantMap properties{
        {QStringLiteral("Name"), name_},
        {QStringLiteral("IconName"), iconName()},
        {QStringLiteral("TooltipText"), toolTip_},
        {QStringLiteral("Label"), label_},
        {QStringLiteral("Visible"), true},
        {QStringLiteral("IconSize"), iconSize_},
        {QStringLiteral("PrimaryMenuIsOpen"), primaryMenuIsOpen()},
        {QStringLiteral("SecondaryMenuIsOpen"), secondaryMenuIsOpen()},
        {QStringLiteral("Metadata"), QString()},
    };
    return {{QDBusObjectPath(kIconPath), {{QString(kIconInterface), properties}}}};
}

void XAppStatusIcon::nameOwnerChanged(const QString& name, const QString& /*oldOwner*/,
                                      const QString& newOwner) {
    if (!isMonitorName(name)) {
        return;
    }
    if (newOwner.isEmpty()) {
        monitors_.remove(name);
    } else {
        monitors_.insert(name);
    }
    const bool wanted = !monitors_.isEmpty();
    if (wanted == shown_) {
        return;
    }
    shown_ = show(wanted);
    if (shown_ == wanted) {
        callbacks_.shown(shown_);
    }
}

bool XAppStatusIcon::show(bool shown) {
    if (!shown) {
        connection_.unregisterService(busName_);
        clickedButton_ = 0;
        openMenuButton_ = 0;
        return false;
    }
    // A monitor that comes reads the whole icon at once; the name comes last, when all is there.
    return connection_.registerService(busName_);
}

void XAppStatusIcon::announce(const QVariantMap& changed) {
    // A monitor reads the whole icon when it finds the name: no one listens before.
    if (changed.isEmpty() || !shown_) {
        return;
    }
    QDBusMessage signal =
        QDBusMessage::createSignal(kIconPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    signal << QString(kIconInterface) << changed << QStringList();
    connection_.send(signal);
}

} // namespace platform

#include "platform/freedesktop/QtStatusItem.h"

#include "BuildSettings.h"
#include "platform/Dispatch.h"
#include "platform/freedesktop/DBusMenuExporter.h"
#include "platform/freedesktop/StatusNotifierItem.h"
#include "platform/freedesktop/XAppStatusIcon.h"

#include <QCursor>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QMenu>
#include <QMetaObject>
#include <QSystemTrayIcon>
#include <utility>

namespace platform {
namespace {

constexpr QLatin1String kMenuPath("/MenuBar");
constexpr QLatin1String kTopBarItemName(build_settings::kShellTopBarItemBusName);

// An XEmbed tray exists only on X11; under Wayland Qt's tray icon has nowhere to go.
bool canDockInTray() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

QtStatusItem::QtStatusItem(MenuHandler handler, QtStatusItemIcon icon, const QString& id)
    : handler_(std::move(handler)), icon_(std::move(icon)), popup_(std::make_unique<QMenu>()) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        standInsShown_ = true;
        showFallback(true);
        return;
    }
    exporter_ = std::make_unique<DBusMenuExporter>(
        bus, kMenuPath, [this](const StatusMenuItem& entry) { choose(entry); });
    xappIcon_ = std::make_unique<XAppStatusIcon>(
        bus, id, icon_,
        XAppStatusIcon::Callbacks{[this] { popUpMenu(QCursor::pos()); },
                                  [this](bool shown) { xappIconShown(shown); }});
    // The applet draws the icon afresh once the menu that it asked for has closed.
    XAppStatusIcon* xappIcon = xappIcon_.get();
    // The icon is the connections' context object, so they end when the icon is destroyed.
    QObject::connect(popup_.get(), &QMenu::aboutToShow, xappIcon,
                     [xappIcon] { xappIcon->setMenuOpen(true); });
    QObject::connect(popup_.get(), &QMenu::aboutToHide, xappIcon,
                     [xappIcon] { xappIcon->setMenuOpen(false); });
    notifierItem_ = std::make_unique<StatusNotifierItem>(
        bus, id, icon_, kMenuPath,
        StatusNotifierItem::Callbacks{[this](QPoint position) { popUpMenu(position); },
                                      [this](bool hostAvailable) {
                                          hostShowsItem_ = hostAvailable;
                                          updateStandIns();
                                      }});
    // The item starts hidden if the XApp icon is already shown; later changes come through
    // xappIconShown.
    notifierItem_->setShown(!xappIcon_->isShown());
}

QtStatusItem::~QtStatusItem() = default;

void QtStatusItem::SetHighlightMode(bool /*highlight*/) {}

void QtStatusItem::SetToolTip(const std::string& toolTip) {
    toolTip_ = QString::fromStdString(toolTip);
    updateTexts();
}

void QtStatusItem::SetTitle(const std::string& title) {
    QString changed = QString::fromStdString(title);
    // Most steps change no digit of the title: then nothing goes to the panel.
    if (changed == title_) {
        return;
    }
    title_ = std::move(changed);
    updateTexts();
}

void QtStatusItem::SetMenu(std::shared_ptr<const StatusMenu> menu) {
    menu_ = std::move(menu);
    popup_->clear();
    // Each action captures its entry by value, so a click acts on that copy even after the menu
    // has been replaced.
    for (const StatusMenuItem& entry : menu_->Items()) {
        if (entry.Separator) {
            popup_->addSeparator();
            continue;
        }
        QAction* action = popup_->addAction(QString::fromStdString(entry.Title));
        action->setEnabled(entry.Enabled);
        QObject::connect(action, &QAction::triggered, [this, entry] { choose(entry); });
    }
    if (exporter_) {
        // The exporter gets the full list, separators included, since dbusmenu ids are entry
        // positions plus one.
        exporter_->setEntries(menu_->Items());
    }
}

void QtStatusItem::choose(const StatusMenuItem& entry) const {
    // After the current event (a D-Bus call waiting for its reply, a closing menu) is done.
    QMetaObject::invokeMethod(
        popup_.get(), [handler = handler_, entry] { Dispatch([&] { handler(entry); }); },
        Qt::QueuedConnection);
}

void QtStatusItem::popUpMenu(QPoint position) const {
    // Nothing pops up before SetMenu has given a menu.
    if (menu_) {
        popup_->popup(position);
    }
}

void QtStatusItem::xappIconShown(bool shown) {
    // The status-notifier item is hidden while the icon is shown, so that the applet's own
    // watcher of such items does not show it beside the icon.
    notifierItem_->setShown(!shown);
    updateStandIns();
}

void QtStatusItem::updateStandIns() {
    const bool xappIconShown = xappIcon_ && xappIcon_->isShown();
    const bool shown = !xappIconShown && hostShowsItem_ == false;
    if (shown != standInsShown_) {
        standInsShown_ = shown;
        showFallback(shown);
    }
}

void QtStatusItem::showFallback(bool show) {
    // The top-bar request follows show in both directions, even where no tray icon is made.
    askForShellTopBar(show);
    if (!show) {
        fallback_.reset();
        return;
    }
    // At most one tray icon exists at a time, and only under xcb.
    if (fallback_ || !canDockInTray()) {
        return;
    }
    QIcon pictures;
    // Each loaded size becomes one pixmap of the QIcon, for the tray to pick from.
    for (const QImage& image : icon_.images) {
        pictures.addPixmap(QPixmap::fromImage(image));
    }
    fallback_ = std::make_unique<QSystemTrayIcon>(pictures);
    QObject::connect(fallback_.get(), &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason) { popUpMenu(QCursor::pos()); });
    fallback_->setToolTip(toolTipWithTitle());
    fallback_->show();
}

void QtStatusItem::askForShellTopBar(bool ask) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    if (ask) {
        bus.registerService(kTopBarItemName);
    } else {
        bus.unregisterService(kTopBarItemName);
    }
}

void QtStatusItem::updateTexts() {
    if (notifierItem_) {
        notifierItem_->setToolTip(toolTip_);
        notifierItem_->setLabel(title_);
    }
    if (xappIcon_) {
        xappIcon_->setTexts(title_, toolTipWithTitle());
    }
    if (fallback_) {
        fallback_->setToolTip(toolTipWithTitle());
    }
}

QString QtStatusItem::toolTipWithTitle() const {
    return title_.isEmpty() ? toolTip_ : toolTip_ + QLatin1Char('\n') + title_;
}

} // namespace platform

#pragma once

#include "platform/StatusItem.h"
#include "platform/freedesktop/QtStatusItemIcon.h"

#include <QString>
#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace platform {

class DBusMenuExporter;
class StatusNotifierItem;

// The status item on Linux: a StatusNotifierItem on the session bus whose label and tool tip
// carry the title, with its menu exported over dbusmenu. While no host shows such items (no panel
// yet, GNOME's top bar, or a tray of the older kind), the item stands in elsewhere, and goes as
// soon as a host is there, to come back when the host goes:
// - in GNOME Shell's top bar, through the program's shell extension, which shows the item
//   while the program owns its status-item name;
// - on X11, as a QSystemTrayIcon, its tool tip showing the title on a second line.
//
// Qt picks the kind of every QSystemTrayIcon of the process once, at the first one: its own
// StatusNotifierItem when a host is registered then, an XEmbed tray icon otherwise. So the
// stand-in is made only while no host is registered, and nothing asks Qt about the tray
// before: Qt's choice is then the XEmbed icon, for good.
class QtStatusItem final : public StatusItem {
public:
    QtStatusItem(MenuHandler handler, QtStatusItemIcon icon, const QString& id);
    ~QtStatusItem() override;
    QtStatusItem(const QtStatusItem&) = delete;
    QtStatusItem& operator=(const QtStatusItem&) = delete;

    void SetHighlightMode(bool highlight) override;
    void SetToolTip(const std::string& toolTip) override;
    void SetTitle(const std::string& title) override;
    void SetMenu(std::shared_ptr<const StatusMenu> menu) override;

private:
    void choose(const StatusMenuItem& entry) const;
    void popUpMenu(QPoint position) const;
    void showFallback(bool show);
    void askForShellTopBar(bool ask);
    void updateFallbackToolTip();

    MenuHandler handler_;
    QtStatusItemIcon icon_;
    std::shared_ptr<const StatusMenu> menu_;
    QString toolTip_;
    QString title_;
    std::unique_ptr<QMenu> popup_;
    std::unique_ptr<QSystemTrayIcon> fallback_;
    std::unique_ptr<DBusMenuExporter> exporter_;
    std::unique_ptr<StatusNotifierItem> notifierItem_;
};

} // namespace platform

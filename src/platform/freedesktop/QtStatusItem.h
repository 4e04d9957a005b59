#pragma once

#include "platform/StatusItem.h"
#include "platform/freedesktop/QtStatusItemIcon.h"

#include <QString>
#include <memory>
#include <optional>

class QMenu;
class QSystemTrayIcon;

namespace platform {

class DBusMenuExporter;
class StatusNotifierItem;
class XAppStatusIcon;

// The status item on Linux: a StatusNotifierItem on the session bus whose label and tool tip
// carry the title, with its menu exported over dbusmenu. While Cinnamon's status applet is
// there, the item is an XApp status icon instead, whose label is the title, and the
// StatusNotifierItem is hidden, so that the applet does not show the item twice. While no
// host shows either (no panel yet, GNOME's top bar, or a tray of the older kind), the item
// stands in elsewhere, and goes as soon as a host is there, to come back when the host goes:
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
    void xappIconShown(bool shown);
    // The stand-ins are there while neither the XApp icon nor a host shows the item.
    void updateStandIns();
    void showFallback(bool show);
    void askForShellTopBar(bool ask);
    // The title and the tool tip to the item's every form.
    void updateTexts();
    // The tool tip with the title on a second line, for those forms that show no title.
    QString toolTipWithTitle() const;

    MenuHandler handler_;
    QtStatusItemIcon icon_;
    std::shared_ptr<const StatusMenu> menu_;
    QString toolTip_;
    QString title_;
    std::unique_ptr<QMenu> popup_;
    std::unique_ptr<QSystemTrayIcon> fallback_;
    std::unique_ptr<DBusMenuExporter> exporter_;
    std::unique_ptr<StatusNotifierItem> notifierItem_;
    std::unique_ptr<XAppStatusIcon> xappIcon_;
    std::optional<bool> hostShowsItem_; // nothing until the watcher has answered
    bool standInsShown_ = false;
};

} // namespace platform

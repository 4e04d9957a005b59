#pragma once

#include "platform/StatusItem.h"

#include <QImage>
#include <QString>
#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace platform {

class DBusMenuExporter;
class StatusNotifierItem;

// The status item on Linux: a StatusNotifierItem on the session bus whose label carries the
// title, with its menu exported over dbusmenu. Where no watcher takes the item (no panel yet,
// or a tray of the older kind), a QSystemTrayIcon stands in, its tool tip showing the title on
// a second line; it steps back as soon as a watcher appears.
class QtStatusItem final : public StatusItem {
public:
    QtStatusItem(MenuHandler handler, const QImage& icon, const QString& id);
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
    void updateFallbackToolTip();

    MenuHandler handler_;
    std::shared_ptr<const StatusMenu> menu_;
    QString toolTip_;
    QString title_;
    std::unique_ptr<QMenu> popup_;
    std::unique_ptr<QSystemTrayIcon> fallback_;
    std::unique_ptr<DBusMenuExporter> exporter_;
    std::unique_ptr<StatusNotifierItem> notifierItem_;
};

} // namespace platform

#pragma once

#include "platform/StatusMenu.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// An item in the desktop's status area (the panel's notification area): a title shown as text
// where the panel can show text, a tool tip and a menu. Choosing a menu entry calls the handler
// given at creation, on the main thread.
class StatusItem {
public:
    using MenuHandler = std::function<void(const StatusMenuItem&)>;

    virtual ~StatusItem() = default;

    // Whether the item is drawn highlighted while its menu is open. On Linux the panel decides
    // how an open item looks, so this is kept but changes nothing.
    virtual void SetHighlightMode(bool highlight) = 0;
    virtual void SetToolTip(const std::string& toolTip) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetMenu(std::shared_ptr<const StatusMenu> menu) = 0;
};

namespace StatusBar {

// A new item of variable length in the status area; null when the desktop gives none.
std::unique_ptr<StatusItem> StatusItemWithLength(double length, StatusItem::MenuHandler handler);

// The length that makes an item as wide as its title.
inline constexpr double VariableLength = -1.0;

} // namespace StatusBar

} // namespace platform

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One entry of a status item's menu: a titled, tagged entry or a separator.
struct StatusMenuItem {
    std::string Title;
    std::int64_t Tag = 0;
    bool Separator = false;
    bool Enabled = false;

    static StatusMenuItem Entry(std::string title, std::int64_t tag) {
        return {std::move(title), tag, false, false};
    }
    static StatusMenuItem SeparatorItem() { return {{}, 0, true, false}; }
};

// The menu that a status item opens. With automatic enabling off, each entry keeps the enabled
// state set on it.
class StatusMenu {
public:
    explicit StatusMenu(std::string title) : title_(std::move(title)) {}

    const std::string& Title() const { return title_; }
    bool AutoenablesItems() const { return autoenablesItems_; }
    void SetAutoenablesItems(bool autoenables) { autoenablesItems_ = autoenables; }

    // Appends the entry, enabled.
    void AddItem(StatusMenuItem item) {
        item.Enabled = true;
        items_.push_back(std::move(item));
    }
    const std::vector<StatusMenuItem>& Items() const { return items_; }

private:
    std::string title_;
    bool autoenablesItems_ = true;
    std::vector<StatusMenuItem> items_;
};

} // namespace platform

#pragma once

#include "platform/StatusItem.h"

#include <memory>
#include <string>
#include <vector>

// A status item that keeps what the program set on it, and lets a test choose a menu entry.
class FakeStatusItem final : public platform::StatusItem {
public:
    explicit FakeStatusItem(MenuHandler onChoice) : handler(std::move(onChoice)) {}

    MenuHandler handler;
    bool highlight = false;
    std::string toolTip;
    std::vector<std::string> titles;
    std::shared_ptr<const platform::StatusMenu> menu;

    void SetHighlightMode(bool value) override { highlight = value; }
    void SetToolTip(const std::string& text) override { toolTip = text; }
    void SetTitle(const std::string& text) override { titles.push_back(text); }
    void SetMenu(std::shared_ptr<const platform::StatusMenu> value) override {
        menu = std::move(value);
    }

    // Chooses the entry at that position of the menu, as a click would.
    void choose(std::size_t position) const { handler(menu->Items().at(position)); }
};

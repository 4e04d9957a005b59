#pragma once

#include "platform/MenuItem.h"

#include <memory>

// The application's menu bar: an Edit menu and a Help menu, whose items carry the names that
// the application's handlers are bound to.
class Menu final : public platform::MenuBar {
public:
    Menu();

    // Builds the Edit menu.
    void Untitled0();
    // Builds the Help menu.
    void Untitled1();
};

// The one menu bar, built on first use.
std::shared_ptr<Menu> menu();

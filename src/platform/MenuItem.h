#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace platform {

// An item of the menu bar: a menu title when it has children, an entry otherwise, a separator
// when its text is "-". Choosing an entry runs the application's handler bound to the item's
// name; the Edit entries (EditCut, EditCopy, EditPaste, EditClear, EditSelectAll) act on the
// focused text field instead, as they do for any text field.
class MenuItem {
public:
    enum class Role { Plain, About, Preferences, Quit };

    MenuItem();
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string Text() const { return text_; }
    void SetText(const std::string& text);
    // "Cmd+X" style; the empty text for none. Unset until set.
    const std::optional<std::string>& KeyboardShortcut() const { return shortcut_; }
    void SetKeyboardShortcut(const std::string& shortcut);
    bool AutoEnable() const { return autoEnable_; }
    void SetAutoEnable(bool autoEnable) { autoEnable_ = autoEnable; }
    bool Visible() const;
    void SetVisible(bool visible);
    Role MenuRole() const { return role_; }

    // Adds the item at the end of this menu.
    void Append(std::shared_ptr<MenuItem> item);
    // The child of that name; null when there is none.
    MenuItem* Child(const std::string& name) const;
    const std::vector<std::shared_ptr<MenuItem>>& Children() const { return children_; }

    QAction* NativeAction() const { return action_; }
    // Chooses the item, as a click does.
    void Choose() const;

protected:
    explicit MenuItem(Role role);
    // Puts the child's entry into this item's Qt menu.
    virtual void attachNative(MenuItem& child);

private:
    Role role_;
    std::string name_;
    std::string text_;
    std::optional<std::string> shortcut_;
    bool autoEnable_ = false;
    QAction* action_;
    QMenu* submenu_ = nullptr;
    std::vector<std::shared_ptr<MenuItem>> children_;
};

// The platform's application-menu kinds.
class AppleMenuItem final : public MenuItem {
public:
    AppleMenuItem() : MenuItem(Role::About) {}
};

class PrefsMenuItem final : public MenuItem {
public:
    PrefsMenuItem() : MenuItem(Role::Preferences) {}
};

class QuitMenuItem final : public MenuItem {
public:
    QuitMenuItem() : MenuItem(Role::Quit) {}
};

// The application's menu bar: its children are the menus. Framed windows that keep the menu
// bar visible show it at their top, and the desktop's global menu shows it where there is one.
class MenuBar : public MenuItem {
protected:
    // Each window that shows the bar builds its own Qt menu bar from the titles.
    void attachNative(MenuItem& /*child*/) override {}
};

} // namespace platform

/*
 * Builds the menu bar once and shares it. menu() hands out the living bar through a weak pointer,
 * or makes a new one. The constructor builds Edit, then Help. Each builder first appends a titled
 * top item to the bar, then looks that item up by name for every child, so the title must be
 * appended before its children. makeItem turns an ItemRow into an item of the chosen kind.
 */
#include "services/Menu.h"

#include "core/CommonMenuModule.h"
#include "platform/NonNull.h"

#include <optional>
#include <string>

namespace {

// Held by the application once installed; the bar lives as long as the application does.
std::weak_ptr<Menu> menu_;

// One item's settings. autoEnable is false only for the two menu titles and for the three special
// items at the end of Help.
struct ItemRow {
    const char* name;
    std::string text;
    std::optional<const char*> keyboardShortcut; // not set when absent
    bool autoEnable;
};

template <typename Kind = platform::MenuItem>
std::shared_ptr<platform::MenuItem> makeItem(const ItemRow& row) {
    auto item = std::make_shared<Kind>();
    item->SetName(row.name);
    item->SetAutoEnable(row.autoEnable);
    item->SetText(row.text);
    item->SetVisible(true);
    // An empty shortcut text, as the titles and many items give, is still set; only nullopt, used
    // for the separators, skips the call.
    if (row.keyboardShortcut) {
        item->SetKeyboardShortcut(*row.keyboardShortcut);
    }
    return item;
}

// Appends the item to the bar's menu of that name, looked up afresh each time.
void appendTo(platform::MenuBar& bar, const char* menuName,
              std::shared_ptr<platform::MenuItem> item) {
    platform::NonNull(bar.Child(menuName)).Append(std::move(item));
}

} // namespace

Menu::Menu() {
    Untitled0();
    Untitled1();
}

void Menu::Untitled0() {
    using namespace CommonMenuModule;
    Append(makeItem({"Edit", EditText(""), "", false}));
    appendTo(*this, "Edit", makeItem({"EditCut", EditCutText(""), "Cmd+X", true}));
    appendTo(*this, "Edit", makeItem({"EditCopy", EditCopyText(""), "Cmd+C", true}));
    appendTo(*this, "Edit", makeItem({"EditPaste", EditPasteText(""), "Cmd+V", true}));
    appendTo(*this, "Edit", makeItem({"EditClear", EditClearText(""), "", true}));
    appendTo(*this, "Edit", makeItem({"EditSeparator", "-", std::nullopt, true}));
    appendTo(*this, "Edit", makeItem({"EditSelectAll", EditSelectAllText(""), "Cmd+A", true}));
}

void Menu::Untitled1() {
    using namespace CommonMenuModule;
    Append(makeItem({"Help", HelpText(""), "", false}));
    appendTo(*this, "Help", makeItem({"HelpWebsite", HelpWebsiteText(""), "", true}));
    appendTo(*this, "Help", makeItem({"HelpContact", HelpContactText(""), "", true}));
    appendTo(*this, "Help", makeItem({"HelpDocumentation", HelpDocumentationText(""), "", true}));
    appendTo(*this, "Help", makeItem({"HelpTranslate", HelpTranslateText(""), "", true}));
    appendTo(*this, "Help", makeItem({"HelpSeparator", "-", std::nullopt, true}));
    // About, Preferences and Quit are made as their own item kinds, but they are appended under
    // Help like the rest.
    appendTo(*this, "Help",
             makeItem<platform::AppleMenuItem>({"AppleAbout", AppleAboutText(""), "", false}));
    appendTo(*this, "Help",
             makeItem<platform::PrefsMenuItem>(
                 {"ApplePreferences", ApplePreferencesText(""), "", false}));
    appendTo(*this, "Help",
             makeItem<platform::QuitMenuItem>({"AppleQuit", AppleQuitText(""), "", false}));
}

std::shared_ptr<Menu> menu() {
    // While any owner still holds the bar, the same one comes back. Once every owner has let go,
    // the next call builds a new bar.
    if (auto existing = menu_.lock()) {
        return existing;
    }
    auto created = std::make_shared<Menu>();
    // Only a weak reference is stored, so this file never keeps the bar alive.
    menu_ = created;
    return created;
}

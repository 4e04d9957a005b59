/*
 * Checks the application's menu bar after start-up: its Edit and Help menus, each item's name,
 * caption, shortcut, role and separator state, and that triggering an item reaches its handler.
 * The fixture starts a new app instance on a TestRuntime and then installs the menu handlers. Each
 * test looks items up by name through Child and triggers their native Qt actions. expectItems
 * compares a menu's children row by row against a table of ItemRow values. One test runs without
 * the fixture so that translations can be set before start-up.
 */
#include "core/App.h"
#include "core/MainWindow.h"
#include "core/StartUp.h"
#include "platform/MenuItem.h"
#include "platform/TextField.h"
#include "prefs/PreferencesModule.h"
#include "services/AboutWindow.h"
#include "services/Menu.h"
#include "support/TestRuntime.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Shortcut = std::optional<std::string>;

// One expected child. name is the lookup key and text is the shown caption, where "-" marks a
// separator. shortcut is compared as an optional, so an empty string and no value are different.
struct ItemRow {
    const char* name;
    const char* text;
    Shortcut shortcut;
    bool autoEnable;
    platform::MenuItem::Role role;
};

constexpr auto Plain = platform::MenuItem::Role::Plain;

// Stops at once if the child count differs, so the indexed loop never reads past items. Every
// child must also be visible.
void expectItems(const platform::MenuItem& menu, const std::vector<ItemRow>& rows) {
    const auto& items = menu.Children();
    ASSERT_EQ(items.size(), rows.size()) << menu.Name();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const platform::MenuItem& item = *items[i];
        EXPECT_EQ(item.Name(), rows[i].name);
        EXPECT_EQ(item.Text(), rows[i].text) << rows[i].name;
        EXPECT_EQ(item.KeyboardShortcut(), rows[i].shortcut) << rows[i].name;
        EXPECT_EQ(item.AutoEnable(), rows[i].autoEnable) << rows[i].name;
        EXPECT_EQ(item.MenuRole(), rows[i].role) << rows[i].name;
        EXPECT_TRUE(item.Visible()) << rows[i].name;
        // The native action is a separator exactly when the row's text is "-", and for no other
        // row.
        EXPECT_EQ(item.NativeAction()->isSeparator(), std::string(rows[i].text) == "-");
    }
}

class MenuBarTest : public ::testing::Test {
protected:
    // test_ is built before this body runs, so the runtime exists when the app instance starts.
    // The menu handlers are attached after start-up, to the bar that start-up made.
    MenuBarTest() {
        NewAppInstance();
        ApplicationAddMenuHandlers();
    }

    TestRuntime test_;
};

TEST_F(MenuBarTest, StartUpInstallsTheEditAndHelpMenus) {
    const std::shared_ptr<platform::MenuBar>& bar = app().MenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, menu()) << "one menu bar for the run";
    // Top-level menus carry an empty shortcut text, while separators carry none at all. In Help,
    // About, Preferences and Quit come last, each with its own role and with auto-enable off.
    expectItems(*bar, {{"Edit", "Edit", "", false, Plain}, {"Help", "Help", "", false, Plain}});
    expectItems(*bar->Child("Edit"), {{"EditCut", "Cut", "Cmd+X", true, Plain},
                                      {"EditCopy", "Copy", "Cmd+C", true, Plain},
                                      {"EditPaste", "Paste", "Cmd+V", true, Plain},
                                      {"EditClear", "Clear", "", true, Plain},
                                      {"EditSeparator", "-", std::nullopt, true, Plain},
                                      {"EditSelectAll", "Select all", "Cmd+A", true, Plain}});
    using Role = platform::MenuItem::Role;
    expectItems(*bar->Child("Help"),
                {{"HelpWebsite", "Go to the website...", "", true, Plain},
                 {"HelpContact", "Contact us...", "", true, Plain},
                 {"HelpDocumentation", "Read the documentation...", "", true, Plain},
                 {"HelpTranslate", "Translate into another language...", "", true, Plain},
                 {"HelpSeparator", "-", std::nullopt, true, Plain},
                 {"AppleAbout", "About...", "", false, Role::About},
                 {"ApplePreferences", "Preferences...", "", false, Role::Preferences},
                 {"AppleQuit", "Quit", "", false, Role::Quit}});
    // The item's "Cmd+X" text reaches the native action as the Qt sequence Ctrl+X.
    EXPECT_EQ(bar->Child("Edit")->Child("EditCut")->NativeAction()->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+X")));
}

// Translations must be set before NewAppInstance, because titles are read at start-up. Lookups by
// name still find menus whose shown text is translated, and the item counts stay at 6 and 8.
TEST(MenuBarTranslationTest, TranslatedTitlesStillFindTheirMenus) {
    TestRuntime test;
    test.desktop().translations = {{"CommonMenuModule.EditText", "Bearbeiten"},
                                   {"CommonMenuModule.HelpText", "Hilfe"},
                                   {"CommonMenuModule.EditSelectAllText", "Alles auswählen"}};
    NewAppInstance();
    const platform::MenuBar& bar = *app().MenuBar();
    EXPECT_EQ(bar.Child("Edit")->Text(), "Bearbeiten");
    EXPECT_EQ(bar.Child("Edit")->Children().size(), 6U);
    EXPECT_EQ(bar.Child("Edit")->Child("EditSelectAll")->Text(), "Alles auswählen");
    EXPECT_EQ(bar.Child("Help")->Children().size(), 8U);
}

// Each Help link item must append its own address to the fake desktop's opened list, so the loop
// checks the last entry after each trigger.
TEST_F(MenuBarTest, ItemsReachTheirHandlersByName) {
    PreferencesModule::loadPreferences();
    const platform::MenuBar& bar = *app().MenuBar();
    const platform::MenuItem& help = *bar.Child("Help");
    for (const auto& [item, address] :
         {std::pair{"HelpWebsite", "https://lumibrook.example"},
          std::pair{"HelpContact", "https://lumibrook.example/contacts.php"},
          std::pair{"HelpDocumentation", "https://lumibrook.example/contentsgrid.php"},
          std::pair{"HelpTranslate", "https://lumibrook.example/translate.php"}}) {
        help.Child(item)->NativeAction()->trigger();
        ASSERT_FALSE(test_.desktop().openedAddresses.empty()) << item;
        EXPECT_EQ(test_.desktop().openedAddresses.back(), address);
    }
    help.Child("ApplePreferences")->NativeAction()->trigger();
    EXPECT_TRUE(mainWindow().Visible());
    help.Child("AppleAbout")->NativeAction()->trigger();
    EXPECT_TRUE(aboutWindow().Visible());
    // No quit is requested before Quit is chosen, and choosing it requests exit code 0.
    EXPECT_FALSE(test_.runtime().QuitRequest().has_value());
    help.Child("AppleQuit")->NativeAction()->trigger();
    EXPECT_EQ(test_.runtime().QuitRequest(), 0);
    EXPECT_EQ(test_.desktop().activations, 0) << "menu-bar commands do not come to the front";
}

TEST_F(MenuBarTest, EditItemsActOnTheFocusedTextField) {
    PreferencesModule::loadPreferences();
    MainWindow& window = mainWindow();
    window.Show();
    // Activating the window lets the later setFocus calls take effect at once, so the Edit items
    // act on whichever field has focus.
    QApplication::setActiveWindow(window.NativeWidget());
    auto* width = qobject_cast<QLineEdit*>(window.WidthTextField().NativeWidget());
    auto* height = qobject_cast<QLineEdit*>(window.HeightTextField().NativeWidget());
    const platform::MenuItem& edit = *app().MenuBar()->Child("Edit");
    const auto choose = [&](const char* item) { edit.Child(item)->NativeAction()->trigger(); };

    // Traces one value. 41 is selected and copied in the width field, then pasted over the height
    // field's selection. It is then cleared there and cut from width, which leaves both fields
    // empty with no message shown.
    width->setFocus();
    width->setText("41");
    choose("EditSelectAll");
    EXPECT_EQ(width->selectedText(), "41");
    choose("EditCopy");
    height->setFocus();
    choose("EditSelectAll");
    choose("EditPaste");
    EXPECT_EQ(height->text(), "41");
    choose("EditSelectAll");
    choose("EditClear");
    EXPECT_EQ(height->text(), "");
    width->setFocus();
    choose("EditSelectAll");
    choose("EditCut");
    EXPECT_EQ(width->text(), "");
    EXPECT_TRUE(test_.desktop().messages.empty());
}

// The native frame is as wide as the content but taller by the bar, and Top is measured below the
// bar. For example, a frame at y 100 with height 430 around 400 pixels of content gives Top 130.
TEST_F(MenuBarTest, TheSettingsWindowShowsTheBarAboveItsContent) {
    PreferencesModule::loadPreferences();
    MainWindow& window = mainWindow();
    window.Show();
    const QWidget* frame = window.NativeWidget();
    EXPECT_EQ(frame->width(), window.Width());
    EXPECT_GT(frame->height(), window.Height());
    EXPECT_EQ(window.Top(), frame->geometry().y() + frame->height() - window.Height())
        << "Top is the content's, below the bar";
    AboutWindow& about = aboutWindow();
    about.Show();
    EXPECT_EQ(about.NativeWidget()->height(), about.Height())
        << "the frameless About window has no bar";
}

} // namespace

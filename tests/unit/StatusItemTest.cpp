/*
 * Drives App through its start-up against a fake desktop and checks the status item it builds:
 * tool tip, titles, menu entries and what each menu tag does. The fixture makes a fresh App and
 * puts the pointer at (100, 100). start() then runs Event_Open and fixes the size of a screen unit
 * at 0.01, so step(n) adds n hundredths to the travel before calling updateStatusItem.
 * FakeStatusItem::titles keeps every title set, so a count that does not grow shows the title was
 * not refreshed. PreferencesModule's static distance_ and areMeters_ are shared state that tests
 * read and overwrite directly.
 */
#include "core/App.h"
#include "core/MainWindow.h"
#include "core/StartUp.h"
#include "platform/Label.h"
#include "platform/NilObjectException.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "prefs/PreferencesModule.h"
#include "support/TestRuntime.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The program after its start-up, with the status item that the fake desktop gave it.
class StatusItemTest : public ::testing::Test {
protected:
    StatusItemTest() {
        NewAppInstance();
        desktop().pointer = {100, 100};
    }

    void start() {
        app().Event_Open();
        ASSERT_NE(desktop().statusItem, nullptr);
        // Set after Event_Open so that these fixed sizes, not whatever start-up chose, decide the
        // length of each step.
        app().centimetersOrInchesPerPixelWidth_ = 0.01;
        app().centimetersOrInchesPerPixelHeight_ = 0.01;
    }
    FakeDesktopServices& desktop() { return test_.desktop(); }
    FakeStatusItem& item() { return *desktop().statusItem; }
    // Moves the pointer right by that many screen units and takes one step.
    void step(std::int64_t units) {
        desktop().pointer.x += units;
        app().updateStatusItem();
    }

    TestRuntime test_;
};

TEST_F(StatusItemTest, StartsWithNameAndVersionTheLoadedTotalAndItsMenu) {
    start();
    EXPECT_TRUE(item().highlight);
    EXPECT_EQ(item().toolTip, "PointerOdometer 1.0");
    // With nothing loaded, the first title shows zero in meters with two decimals.
    EXPECT_EQ(item().titles, std::vector<std::string>{"0.00 meters"});
    ASSERT_NE(item().menu, nullptr);
    EXPECT_EQ(item().menu->Title(), "");
    EXPECT_FALSE(item().menu->AutoenablesItems());

    struct Entry {
        const char* title;
        std::int64_t tag;
        bool separator;
    };
    const std::vector<Entry> expected{
        {"About...", 0, false}, {"Preferences...", 1, false}, {"", 0, true}, {"Quit", 3, false}};
    const auto& entries = item().menu->Items();
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].Title, expected[i].title) << i;
        EXPECT_EQ(entries[i].Tag, expected[i].tag) << i;
        EXPECT_EQ(entries[i].Separator, expected[i].separator) << i;
        // Every entry is enabled, the separator included.
        EXPECT_TRUE(entries[i].Enabled) << i;
    }
}

TEST_F(StatusItemTest, TheFirstTitleShowsTheStoredTotalInTheStoredUnit) {
    // The stored 120 with METERS = False shows as 10.00 feet, which is 120 / 12.
    std::ofstream(test_.configurationFolder() / "PointerOdometer") << "METERS = False\n"
                                                                      "DISTANCE = 120\n";
    start();
    EXPECT_EQ(item().titles, std::vector<std::string>{"10.00 feet"});
}

TEST_F(StatusItemTest, OnlyAStepLongerThanOneHundredthRefreshesTheTitle) {
    start();
    step(0); // at rest
    step(1); // exactly 0.01
    // A step of exactly 0.01 adds to the total but sets no title; a refresh needs more than 0.01.
    EXPECT_EQ(item().titles.size(), 1U);
    EXPECT_DOUBLE_EQ(PreferencesModule::distance_, 0.01);

    step(2); // 0.02
    ASSERT_EQ(item().titles.size(), 2U);
    // The title is refreshed even though the total, 0.03 or 0.0003 meters, still rounds to 0.00.
    EXPECT_EQ(item().titles.back(), "0.00 meters");

    PreferencesModule::distance_ = 12345.0;
    PreferencesModule::areMeters_ = false;
    // Under the threshold again, so 12345.01 is stored without a new title.
    step(1);
    EXPECT_EQ(item().titles.size(), 2U);
    step(3);
    // 12345.01 + 0.03 = 12345.04, and 12345.04 / 12 = 1028.75 feet.
    EXPECT_EQ(item().titles.back(), "1028.75 feet");
}

// Whatever changes the total or its unit shows at once, in the panel and in the settings window.
TEST_F(StatusItemTest, ShowsTheCurrentTotalWithoutWaitingForTheNextStep) {
    std::ofstream(test_.configurationFolder() / "PointerOdometer") << "DISTANCE = 5000\n";
    start();
    MainWindow& window = mainWindow();
    window.Show();
    // The stored 5000 shows as 50.00 meters, and the label adds a trailing period.
    EXPECT_EQ(window.DistanceLabel().Text(), "50.00 meters.");

    window.InchesRadioButton().SetValue(true);
    // Switching the unit keeps the number, so 5000 / 12 = 416.67 feet shows at once.
    EXPECT_EQ(item().titles.back(), "416.67 feet");
    window.ResetPushButton().Push();
    EXPECT_EQ(item().titles.back(), "0.00 feet");
    window.CentimetersRadioButton().SetValue(true);
    EXPECT_EQ(item().titles.back(), "0.00 meters");

    window.OKPushButton().Push();
    app().centimetersOrInchesPerPixelWidth_ = 0.01; // OK took the screen's
    // 300 units of 0.01 add 3 to the zeroed total, which shows as 0.03 meters.
    step(300);
    window.Show();
    EXPECT_EQ(window.DistanceLabel().Text(), "0.03 meters.");
    EXPECT_EQ(item().titles.back(), "0.03 meters");
}

TEST_F(StatusItemTest, EntriesActByTheirTag) {
    start();
    struct Choice {
        std::int64_t tag;
        int activations;
        bool quits;
    };
    // Tags 2, 4 and -1 do nothing. Tags 0 and 1 each cause one activation, and tag 3 asks to quit.
    for (const Choice c : {Choice{2, 0, false}, Choice{4, 0, false}, Choice{-1, 0, false},
                           Choice{0, 1, false}, Choice{1, 1, false}, Choice{3, 1, true}}) {
        const int before = desktop().activations;
        item().handler(platform::StatusMenuItem::Entry("any", c.tag));
        EXPECT_EQ(desktop().activations - before, c.activations) << "tag " << c.tag;
        EXPECT_EQ(test_.runtime().QuitRequest().has_value(), c.quits) << "tag " << c.tag;
    }
    // The quit request that tag 3 recorded holds 0.
    EXPECT_EQ(test_.runtime().QuitRequest(), 0);
}

// Quit ends the event loop; the Close event that follows saves the travel.
TEST_F(StatusItemTest, ChoosingQuitKeepsTheTravelThroughTheCloseEvent) {
    start();
    const auto file = test_.configurationFolder() / "PointerOdometer";
    // The file is removed so that its existence afterwards can only come from a save by
    // Event_Close.
    std::filesystem::remove(file);
    step(500);
    // Chooses the entry tagged 3, Quit, which only records a quit request and saves nothing yet.
    item().choose(3);
    EXPECT_EQ(test_.runtime().QuitRequest(), 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    app().Event_Close();
    std::ifstream saved(file);
    std::stringstream text;
    text << saved.rdbuf();
    // 500 units of 0.01 make a total of 5, saved as DISTANCE = 5.
    EXPECT_NE(text.str().find("\nDISTANCE = 5\n"), std::string::npos) << text.str();
}

TEST_F(StatusItemTest, TranslatedMenuTextsReachTheMenu) {
    // Only the quit text and the title format are translated. The About entry, with no translation
    // given, keeps its built-in text.
    desktop().translations = {{"CommonMenuModule.AppleQuitText", "Beenden"},
                              {"App.MetersMessage", "%METERS% Meter"}};
    start();
    EXPECT_EQ(item().menu->Items().at(3).Title, "Beenden");
    EXPECT_EQ(item().menu->Items().at(0).Title, "About...");
    EXPECT_EQ(item().titles.front(), "0.00 Meter");
}

TEST_F(StatusItemTest, WithoutAStatusItemStartUpStopsThere) {
    desktop().givesStatusItem = false;
    EXPECT_THROW(app().Event_Open(), platform::NilObjectException);
    // No sampling timer and no save followed.
    EXPECT_FALSE(std::filesystem::exists(test_.configurationFolder() / "PointerOdometer"));
}

// An application built as version 2.10.
class VersionTwoTenApp : public App {
public:
    std::int64_t MajorVersion() const override { return 2; }
    std::int64_t MinorVersion() const override { return 10; }
};

TEST(StatusItemToolTipTest, ShowsTheMinorVersionInFull) {
    TestRuntime test;
    test.runtime().RegisterApplication(std::make_shared<VersionTwoTenApp>());
    app().Event_Open();
    // The minor version is printed as the number 10, giving 2.10.
    EXPECT_EQ(test.desktop().statusItem->toolTip, "PointerOdometer 2.10");
}

} // namespace

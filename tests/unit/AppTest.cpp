/*
 * Tests the application object on the fake desktop. Each test builds a TestRuntime, which gives a
 * private configuration folder and fresh preference values, then creates the app with
 * NewAppInstance, so every test sees a new app. Tests drive it through Apple events, named menu
 * handlers, messages and pointer samples taken by updateStatusItem. They check what the fake
 * desktop recorded, the runtime's quit request and PreferencesModule::distance_.
 */
#include "core/App.h"

#include "BuildSettings.h"
#include "core/StartUp.h"
#include "platform/IllegalCastException.h"
#include "platform/NilObjectException.h"
#include "prefs/PreferencesModule.h"
#include "support/EventLoop.h"
#include "support/RecordingApplication.h"
#include "support/TestRuntime.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The application object as start-up leaves it, on the fake desktop.
class AppTest : public ::testing::Test {
protected:
    // NewAppInstance runs only after test_ has set up the runtime and reset the preferences.
    explicit AppTest(
        const std::string& executable = "/opt/PointerOdometer.app/Contents/MacOS/PointerOdometer")
        : test_(executable) {
        NewAppInstance();
        ApplicationAddMenuHandlers();
    }

    FakeDesktopServices& desktop() { return test_.desktop(); }

    TestRuntime test_;
};

TEST_F(AppTest, TheQuitEventQuitsAndNothingElseDoes) {
    struct EventCase {
        const char* eventClass;
        const char* eventID;
        bool handled;
    };
    // Only class aevt with ID quit is handled; other classes, upper case and empty codes are not.
    // The handled case comes last, so each earlier round also checks that no quit was requested.
    for (const EventCase c : {EventCase{"aevt", "oapp", false}, EventCase{"core", "quit", false},
                              EventCase{"AEVT", "QUIT", false}, EventCase{"", "", false},
                              EventCase{"aevt", "quit", true}}) {
        const platform::AppleEvent event{c.eventClass, c.eventID};
        EXPECT_EQ(app().Event_HandleAppleEvent(event, c.eventClass, c.eventID), c.handled)
            << c.eventClass << "/" << c.eventID;
        EXPECT_EQ(test_.runtime().QuitRequest().has_value(), c.handled);
    }
    // After the last case, the request holds exit code 0.
    EXPECT_EQ(test_.runtime().QuitRequest(), 0);
}

TEST_F(AppTest, HelpCommandsOpenTheSitePagesByItemName) {
    const std::string site = std::string("https://") + build_settings::kWebsiteHost;
    for (const auto& [item, page] :
         {std::pair{"HelpWebsite", ""}, std::pair{"HelpContact", "/contacts.php"},
          std::pair{"HelpDocumentation", "/contentsgrid.php"},
          std::pair{"HelpTranslate", "/translate.php"}}) {
        EXPECT_TRUE(app().RaiseMenuHandler(item)) << item;
        EXPECT_EQ(desktop().openedAddresses.back(), site + page) << item;
    }
    EXPECT_FALSE(test_.runtime().QuitRequest().has_value());
}

TEST_F(AppTest, QuitCommandQuitsWithExitCodeZero) {
    EXPECT_TRUE(app().RaiseMenuHandler("AppleQuit"));
    EXPECT_EQ(test_.runtime().QuitRequest(), 0);
}

TEST_F(AppTest, DisplayMessageComesToTheFrontBeepsAndShows) {
    app().displayMessage("Hello");
    EXPECT_EQ(desktop().activations, 1);
    EXPECT_EQ(desktop().beeps, 1);
    EXPECT_EQ(desktop().messages, std::vector<std::string>{"Hello"});
}

TEST_F(AppTest, AnUnhandledExceptionIsReportedAndTheProgramGoesOn) {
    const platform::NilObjectException error("missing", 0);
    EXPECT_TRUE(app().Event_UnhandledException(&error));
    // A null error is handled too, and shows only the heading.
    EXPECT_TRUE(app().Event_UnhandledException(nullptr));
    ASSERT_EQ(desktop().messages.size(), 2U);
    // rfind at position 0 checks that the message starts with these lines; whatever follows is not
    // compared.
    EXPECT_EQ(desktop().messages[0].rfind(
                  "Unhandled exception\nType: platform::NilObjectException\nNumber: 0\n"
                  "Message: missing",
                  0),
              0U);
    EXPECT_EQ(desktop().messages[1], "Unhandled exception");
    EXPECT_FALSE(test_.runtime().QuitRequest().has_value());
}

TEST_F(AppTest, TheStepAddsThePointerTravelAndMeasuresFromTheLastSample) {
    // These are scale factors per pixel: 6 pixels across give 3, and 16 down give 4.
    app().centimetersOrInchesPerPixelWidth_ = 0.5;
    app().centimetersOrInchesPerPixelHeight_ = 0.25;
    struct Move {
        std::int64_t x;
        std::int64_t y;
        double total;
    };
    // 6 right and 16 down is 5; back the same way is 5 more; a rest adds nothing.
    for (const Move move : {Move{6, 16, 5.0}, Move{0, 0, 10.0}, Move{0, 0, 10.0}}) {
        desktop().pointer = {move.x, move.y};
        app().updateStatusItem();
        EXPECT_DOUBLE_EQ(PreferencesModule::distance_, move.total);
        EXPECT_EQ(app().oldMouseX_, move.x);
        EXPECT_EQ(app().oldMouseY_, move.y);
    }
}

TEST_F(AppTest, ManySmallStepsAddUp) {
    app().centimetersOrInchesPerPixelWidth_ = 0.01;
    app().centimetersOrInchesPerPixelHeight_ = 0.01;
    // This makes 1000 steps of one pixel at 0.01 each; the sum is compared within 1e-9 because it
    // is built from many small doubles.
    for (std::int64_t x = 1; x <= 1000; ++x) {
        desktop().pointer = {x, 0};
        app().updateStatusItem();
    }
    EXPECT_NEAR(PreferencesModule::distance_, 10.0, 1e-9);
}

TEST_F(AppTest, OpenStartsSamplingEveryHundredMilliseconds) {
    // Each total is awaited for up to a second, so this checks that sampling runs after
    // Event_Open, not its period. (30, 40) from (0, 0) gives 50, and dropping to (30, 0) adds 40.
    app().Event_Open();
    app().centimetersOrInchesPerPixelWidth_ = 1.0;
    app().centimetersOrInchesPerPixelHeight_ = 1.0;
    desktop().pointer = {30, 40};
    EXPECT_TRUE(runEventLoopUntil([] { return PreferencesModule::distance_ == 50.0; }, 1000ms));
    desktop().pointer = {30, 0};
    EXPECT_TRUE(runEventLoopUntil([] { return PreferencesModule::distance_ == 90.0; }, 1000ms));
}

// The source comes and goes (a lock screen, a shell restart): what it missed is not counted,
// and the first reading after a gap only sets where the next step measures from.
TEST_F(AppTest, ReadingsMissedWhileThePointerSourceIsAwayAddNothing) {
    app().centimetersOrInchesPerPixelWidth_ = 1.0;
    app().centimetersOrInchesPerPixelHeight_ = 1.0;
    struct Sample {
        std::optional<platform::ScreenPoint> pointer;
        double total;
    };
    // (0, 0) to (3, 4) adds 5, and the two unreadable samples add nothing. (500, 400) is the first
    // reading after the gap and only sets the base; (503, 404) then adds another 5.
    for (const Sample sample :
         {Sample{platform::ScreenPoint{0, 0}, 0.0}, Sample{platform::ScreenPoint{3, 4}, 5.0},
          Sample{std::nullopt, 5.0}, Sample{std::nullopt, 5.0},
          Sample{platform::ScreenPoint{500, 400}, 5.0},
          Sample{platform::ScreenPoint{503, 404}, 10.0}}) {
        desktop().pointerReadable = sample.pointer.has_value();
        // An unreadable sample still holds (-1, -1), so counting it would change the total.
        desktop().pointer = sample.pointer.value_or(platform::ScreenPoint{-1, -1});
        app().updateStatusItem();
        EXPECT_DOUBLE_EQ(PreferencesModule::distance_, sample.total);
    }
    EXPECT_EQ(app().oldMouseX_, 503);
    EXPECT_EQ(app().oldMouseY_, 404);
}

TEST_F(AppTest, APointerUnreadableAtStartUpIsMeasuredFromItsFirstReading) {
    // The pointer is unreadable when Event_Open runs, so the first reading at (700, 500) adds 0.
    // The move of 6 by 8 to (706, 508) then adds 10.
    desktop().pointerReadable = false;
    app().Event_Open();
    app().centimetersOrInchesPerPixelWidth_ = 1.0;
    app().centimetersOrInchesPerPixelHeight_ = 1.0;
    desktop().pointer = {700, 500};
    desktop().pointerReadable = true;
    app().updateStatusItem();
    EXPECT_DOUBLE_EQ(PreferencesModule::distance_, 0.0);
    desktop().pointer = {706, 508};
    app().updateStatusItem();
    EXPECT_DOUBLE_EQ(PreferencesModule::distance_, 10.0);
}

// Said once, after start-up has saved, so that the preferences are kept however long the box
// stays open.
TEST(AppOpenTest, SaysWhyThePointerCannotBeMeasuredAfterItsSave) {
    struct AccessCase {
        platform::PointerAccess access;
        std::vector<std::string> messages;
    };
    const std::string wayland = "In a Wayland session the pointer's travel cannot be measured. "
                                "Log in with an X11 session to measure it.";
    const std::string installed =
        "A GNOME Shell extension that shows this program's total in the top bar and lets it "
        "follow the pointer under Wayland has been installed. Log out and in once to start it.";
    const std::string off = "GNOME Shell extensions are switched off, so this program cannot "
                            "follow the pointer under Wayland. Switch them on to measure it.";
    // Readable gives no message and no beep; each other access gives its one text and one beep.
    for (const AccessCase& c : {AccessCase{platform::PointerAccess::Readable, {}},
                                AccessCase{platform::PointerAccess::NotInThisSession, {wayland}},
                                AccessCase{platform::PointerAccess::AfterNextLogin, {installed}},
                                AccessCase{platform::PointerAccess::ShellExtensionsOff, {off}}}) {
        // Each case gets its own runtime, configuration folder and app, so one case's saved
        // preferences cannot satisfy the next.
        TestRuntime test;
        NewAppInstance();
        test.desktop().pointerAccess = c.access;
        const std::filesystem::path preferences = test.configurationFolder() / "PointerOdometer";
        bool savedBeforeShown = false;
        // Runs while a message is shown, recording whether PointerOdometer already exists in the
        // configuration folder at that moment.
        test.desktop().whileShowing = [&](const std::string& /*text*/) {
            savedBeforeShown = std::filesystem::exists(preferences);
        };
        app().Event_Open();
        EXPECT_EQ(test.desktop().messages, c.messages);
        EXPECT_EQ(savedBeforeShown, !c.messages.empty());
        EXPECT_EQ(test.desktop().beeps, static_cast<int>(c.messages.size()));
    }
}

TEST_F(AppTest, ThePointerMessagesAreLocalised) {
    // Each message reads its own translation key, so the one-letter texts show which key each one
    // used.
    desktop().translations = {{"App.WaylandMessage", "W"},
                              {"App.ShellExtensionMessage", "S"},
                              {"App.ShellExtensionsOffMessage", "O"}};
    EXPECT_EQ(App::WaylandMessage(""), "W");
    EXPECT_EQ(App::ShellExtensionMessage(""), "S");
    EXPECT_EQ(App::ShellExtensionsOffMessage(""), "O");
}

TEST_F(AppTest, TheAccessorRefusesAnObjectThatIsNotAnApp) {
    // app() casts the registered application object and throws when it is of another class.
    test_.runtime().RegisterApplication(std::make_shared<RecordingApplication>());
    EXPECT_THROW(app(), platform::IllegalCastException);
}

struct NameCase {
    const char* executable;
    const char* name;
};

class AppNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(AppNameTest, IsTheBundleFolderWithoutItsFirstDotApp) {
    TestRuntime test(GetParam().executable);
    NewAppInstance();
    EXPECT_EQ(app().getName(), GetParam().name);
}

// The name is the folder above Contents with its first ".app" removed wherever it stands, so
// "A.appB.app" gives "AB.app". The match is case-sensitive, so ".APP" stays, and a folder without
// ".app" is kept whole.
INSTANTIATE_TEST_SUITE_P(
    Bundles, AppNameTest,
    ::testing::Values(NameCase{"/opt/PointerOdometer.app/Contents/MacOS/PointerOdometer",
                               "PointerOdometer"},
                      NameCase{"/opt/Odometer/Contents/MacOS/Odometer", "Odometer"},
                      NameCase{"/home/me/My App.app.app/Contents/MacOS/x", "My App.app"},
                      NameCase{"/x/A.appB.app/Contents/MacOS/x", "AB.app"},
                      NameCase{"/x/CAPS.APP/Contents/MacOS/x", "CAPS.APP"}));

TEST(AppNameTest, AnExecutableOutsideABundleRaisesNilObject) {
    // "/x" lies in no bundle folder, so there is no name to take.
    TestRuntime test("/x");
    NewAppInstance();
    EXPECT_THROW(app().getName(), platform::NilObjectException);
}

} // namespace

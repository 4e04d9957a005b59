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
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace std::chrono_literals;

namespace {

// The application object as start-up leaves it, on the fake desktop.
class AppTest : public ::testing::Test {
protected:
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
    for (const EventCase c : {EventCase{"aevt", "oapp", false}, EventCase{"core", "quit", false},
                              EventCase{"AEVT", "QUIT", false}, EventCase{"", "", false},
                              EventCase{"aevt", "quit", true}}) {
        const platform::AppleEvent event{c.eventClass, c.eventID};
        EXPECT_EQ(app().Event_HandleAppleEvent(event, c.eventClass, c.eventID), c.handled)
            << c.eventClass << "/" << c.eventID;
        EXPECT_EQ(test_.runtime().QuitRequest().has_value(), c.handled);
    }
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
    EXPECT_TRUE(app().Event_UnhandledException(nullptr));
    ASSERT_EQ(desktop().messages.size(), 2U);
    EXPECT_EQ(desktop().messages[0].rfind(
                  "Unhandled exception\nType: platform::NilObjectException\nNumber: 0\n"
                  "Message: missing",
                  0),
              0U);
    EXPECT_EQ(desktop().messages[1], "Unhandled exception");
    EXPECT_FALSE(test_.runtime().QuitRequest().has_value());
}

TEST_F(AppTest, TheStepAddsThePointerTravelAndMeasuresFromTheLastSample) {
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
    for (std::int64_t x = 1; x <= 1000; ++x) {
        desktop().pointer = {x, 0};
        app().updateStatusItem();
    }
    EXPECT_NEAR(PreferencesModule::distance_, 10.0, 1e-9);
}

TEST_F(AppTest, OpenStartsSamplingEveryHundredMilliseconds) {
    app().Event_Open();
    app().centimetersOrInchesPerPixelWidth_ = 1.0;
    app().centimetersOrInchesPerPixelHeight_ = 1.0;
    desktop().pointer = {30, 40};
    EXPECT_TRUE(runEventLoopUntil([] { return PreferencesModule::distance_ == 50.0; }, 1000ms));
    desktop().pointer = {30, 0};
    EXPECT_TRUE(runEventLoopUntil([] { return PreferencesModule::distance_ == 90.0; }, 1000ms));
}

TEST_F(AppTest, TheAccessorRefusesAnObjectThatIsNotAnApp) {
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

INSTANTIATE_TEST_SUITE_P(
    Bundles, AppNameTest,
    ::testing::Values(NameCase{"/opt/PointerOdometer.app/Contents/MacOS/PointerOdometer",
                               "PointerOdometer"},
                      NameCase{"/opt/Odometer/Contents/MacOS/Odometer", "Odometer"},
                      NameCase{"/home/me/My App.app.app/Contents/MacOS/x", "My App.app"},
                      NameCase{"/x/A.appB.app/Contents/MacOS/x", "AB.app"},
                      NameCase{"/x/CAPS.APP/Contents/MacOS/x", "CAPS.APP"}));

TEST(AppNameTest, AnExecutableOutsideABundleRaisesNilObject) {
    TestRuntime test("/x");
    NewAppInstance();
    EXPECT_THROW(app().getName(), platform::NilObjectException);
}

} // namespace

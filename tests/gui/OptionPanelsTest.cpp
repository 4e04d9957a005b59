#include "core/App.h"
#include "core/MainWindow.h"
#include "core/ResetPreferencesContainerControl.h"
#include "core/StartUp.h"
#include "gui/StartedProgramFixture.h"
#include "platform/CheckBox.h"
#include "platform/RuntimeException.h"
#include "platform/freedesktop/ScriptRunner.h"
#include "prefs/CommonPreferencesModule.h"
#include "prefs/PreferencesModule.h"
#include "services/AddToLoginItemsContainerControl.h"
#include "services/CheckForUpdateContainerControl.h"
#include "support/EventLoop.h"
#include "support/TemporaryFolder.h"
#include "support/TestRuntime.h"

#include <QAbstractButton>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace prefs = PreferencesModule;

constexpr const char* kBundle = "/opt/PointerOdometer.app";
constexpr const char* kResources = "/opt/PointerOdometer.app/Contents/Resources/";
constexpr const char* kGet = "GetPathsOfLoginItemsScript.scpt";
constexpr const char* kAdd = "AddPathToLoginItemsScript.scpt";
constexpr const char* kRemove = "RemoveNameFromLoginItemsScript.scpt";

constexpr const char* kAdded =
    "PointerOdometer was added to the Login Items so that it will be automatically launched "
    "each time you turn your Macintosh on.";
constexpr const char* kNotAdded =
    "PointerOdometer could not be added to the Login Items. You must add it manually if you "
    "want it to be automatically launched each time you turn your Macintosh on.";
constexpr const char* kRemoved =
    "PointerOdometer was removed from the Login Items so that it won't be automatically "
    "launched each time you turn your Macintosh on.";
constexpr const char* kNotRemoved =
    "PointerOdometer could not be removed from the Login Items. You must remove it manually if "
    "you don't want it to be automatically launched each time you turn your Macintosh on.";

// A script run as the tests compare it: the script's file name and its parameters.
struct ScriptCall {
    std::string script;
    std::vector<std::string> parameters;
    bool operator==(const ScriptCall&) const = default;
};

void PrintTo(const ScriptCall& call, std::ostream* out) {
    *out << call.script << "(";
    for (const std::string& parameter : call.parameters) {
        *out << "\"" << parameter << "\" ";
    }
    *out << ")";
}

void click(platform::CheckBox& box) {
    qobject_cast<QAbstractButton*>(box.NativeWidget())->click();
}

// The program after start-up with preferences loaded, and login items that the fake scripts
// keep as one text: the status script prints it, the add and remove scripts change it when
// they are set to work.
class OptionPanelsTest : public StartedProgramFixture {
protected:
    OptionPanelsTest() {
        ApplicationAddMenuHandlers();
        desktop().scripts = [this](const FakeDesktopServices::ScriptRun& run) -> std::string {
            const std::string name = std::filesystem::path(run.scriptPath).filename().string();
            if (name == failing && desktop().scriptRuns.size() > failingFrom) {
                throw platform::RuntimeException("The script \"" + name + "\" failed.");
            }
            if (name == kGet) {
                return loginItems;
            }
            if (name == kAdd && addWorks) {
                loginItems += run.parameters.at(0) + "\n";
            }
            if (name == kRemove && removeWorks) {
                loginItems.clear();
            }
            return {};
        };
    }
    // The runs so far, each checked to come from the bundle's Resources folder.
    std::vector<ScriptCall> calls() {
        std::vector<ScriptCall> result;
        for (const auto& run : desktop().scriptRuns) {
            const std::string name = std::filesystem::path(run.scriptPath).filename().string();
            EXPECT_EQ(run.scriptPath, kResources + name);
            result.push_back({name, run.parameters});
        }
        return result;
    }
    // Closes the settings window, so that the next mainWindow() is a new one.
    static void closeWindow() {
        app().Event_Close();
        runEventLoopFor(std::chrono::milliseconds(10));
    }
    AddToLoginItemsContainerControl& loginPanel() {
        return mainWindow().MainAddToLoginItemsContainerControl();
    }
    // Opens the settings window with the login items as given, then forgets what that did.
    platform::CheckBox& openLoginBox(const std::string& items) {
        loginItems = items;
        load();
        mainWindow().Show();
        desktop().scriptRuns.clear();
        desktop().messages.clear();
        return loginPanel().AddCheckBox();
    }

    std::string loginItems;
    bool addWorks = true;
    bool removeWorks = true;
    std::string failing;         // the script that raises, by file name
    std::size_t failingFrom = 0; // from this run on, counting from the first since the last clear
};

// Each of the settings window's three option panels holds one box, which fills it; in a new
// window with nothing stored and no login items, none is ticked.
TEST_F(OptionPanelsTest, EachBoxHasItsCaptionAndFillsItsPanel) {
    load();
    MainWindow& window = mainWindow();
    struct BoxCase {
        platform::CheckBox* box;
        const char* caption;
    };
    for (const BoxCase c : {BoxCase{&window.MainAddToLoginItemsContainerControl().AddCheckBox(),
                                    "Add to the Login Items to launch automatically at startup."},
                            BoxCase{&window.MainCheckForUpdateContainerControl().CheckCheckBox(),
                                    "Automatically check for update at launch."},
                            BoxCase{&window.MainResetPreferencesContainerControl().ResetCheckBox(),
                                    "Reset the preferences at next launch."}}) {
        EXPECT_EQ(c.box->Caption(), c.caption);
        EXPECT_EQ(c.box->Left(), 0);
        EXPECT_EQ(c.box->Top(), 0);
        EXPECT_EQ(c.box->Width(), 290) << c.caption;
        EXPECT_EQ(c.box->Height(), 30) << c.caption;
        EXPECT_FALSE(c.box->Value()) << c.caption;
    }
}

TEST_F(OptionPanelsTest, UpdateBoxOpensWithTheStoredSetting) {
    struct OpenCase {
        const char* file;
        bool setBeforeShow;
        bool checked;
    };
    for (const OpenCase c : {OpenCase{"CHECKFORUPDATE = True\n", false, true},
                             OpenCase{"CHECKFORUPDATE = False\n", false, false},
                             OpenCase{"", true, true}, OpenCase{"", false, false}}) {
        load(c.file);
        if (c.setBeforeShow) {
            prefs::checkForUpdate_ = true;
        }
        MainWindow& window = mainWindow();
        window.Show();
        EXPECT_EQ(window.MainCheckForUpdateContainerControl().CheckCheckBox().Value(), c.checked)
            << c.file << c.setBeforeShow;
        EXPECT_EQ(prefs::checkForUpdate_, c.checked);
        closeWindow();
        std::filesystem::remove(preferencesFile());
        CommonPreferencesModule::dictionary_.reset();
    }
}

TEST_F(OptionPanelsTest, UpdateBoxClickChangesTheSettingButSavesNothing) {
    const std::string file = "CHECKFORUPDATE = False\nDISTANCE = 5\n";
    load(file);
    MainWindow& window = mainWindow();
    window.Show();
    platform::CheckBox& box = window.MainCheckForUpdateContainerControl().CheckCheckBox();
    for (const bool checked : {true, false, true}) {
        click(box);
        EXPECT_EQ(box.Value(), checked);
        EXPECT_EQ(prefs::checkForUpdate_, checked);
    }
    EXPECT_EQ(saved(), file);
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(OptionPanelsTest, LoginBoxOpensCheckedWhenTheBundleIsAmongTheLoginItems) {
    struct OpenCase {
        const char* items;
        bool checked;
    };
    for (const OpenCase c : {
             OpenCase{"", false},
             OpenCase{"/opt/PointerOdometer.app\n", true},
             OpenCase{"/usr/bin/other\n/opt/PointerOdometer.app\n/usr/bin/third\n", true},
             OpenCase{"/opt/PointerOdometer.app/Contents/MacOS/PointerOdometer\n", true},
             OpenCase{"/srv/opt/PointerOdometer.app.old\n", true},
             OpenCase{"/opt/PointerOdometer\n/opt/Other.app\n", false},
         }) {
        loginItems = c.items;
        load();
        mainWindow().Show();
        AddToLoginItemsContainerControl& panel = loginPanel();
        EXPECT_EQ(panel.AddCheckBox().Value(), c.checked) << c.items;
        EXPECT_FALSE(panel.isOpening_);
        EXPECT_EQ(calls(), (std::vector<ScriptCall>{{kGet, {}}})) << c.items;
        EXPECT_TRUE(desktop().messages.empty()) << c.items;
        closeWindow();
        desktop().scriptRuns.clear();
    }
}

TEST_F(OptionPanelsTest, LoginBoxClickChangesTheLoginItemsOnlyWhenNeededAndTellsTheOutcome) {
    // The box as the click leaves it, the login items found then, and whether a change takes
    // effect. The login items may have changed since the box opened, hence "already" rows.
    struct ClickCase {
        bool checked;
        bool inLoginItems;
        bool changeWorks;
        std::vector<ScriptCall> calls;
        const char* message;
    };
    const ScriptCall get{kGet, {}};
    const ScriptCall add{kAdd, {kBundle}};
    const ScriptCall removal{kRemove, {"PointerOdometer"}};
    const std::vector<ClickCase> cases{
        {true, true, true, {get}, nullptr},
        {true, false, true, {get, add, get}, kAdded},
        {true, false, false, {get, add, get}, kNotAdded},
        {false, false, true, {get}, nullptr},
        {false, true, true, {get, removal, get}, kRemoved},
        {false, true, false, {get, removal, get}, kNotRemoved},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "checked " << c.checked << ", in login items "
                                          << c.inLoginItems << ", change works " << c.changeWorks);
        platform::CheckBox& box = openLoginBox(c.checked ? "" : "/opt/PointerOdometer.app\n");
        ASSERT_EQ(box.Value(), !c.checked);
        loginItems = c.inLoginItems ? "/opt/PointerOdometer.app\n" : "";
        addWorks = removeWorks = c.changeWorks;

        click(box);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(desktop().messages,
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(box.Value(), c.checked);
        closeWindow();
    }
}

TEST_F(OptionPanelsTest, TranslatedMessageGetsTheNameInItsFirstPlaceholderOnly) {
    desktop().translations["AddToLoginItemsContainerControl.AddedToLoginItemsMessage"] =
        "%APPLICATIONNAME% démarre avec la session (%APPLICATIONNAME%).";
    click(openLoginBox(""));
    EXPECT_EQ(desktop().messages,
              std::vector<std::string>{"PointerOdometer démarre avec la session "
                                       "(%APPLICATIONNAME%)."});
}

// A status script that fails counts as finding no login item: the box opens unchecked, nothing
// is reported, and the box works once the script does.
TEST_F(OptionPanelsTest, AFailingStatusScriptOpensTheBoxUncheckedAndLeavesItWorking) {
    failing = kGet;
    platform::CheckBox& box = openLoginBox("/opt/PointerOdometer.app\n");
    EXPECT_FALSE(box.Value());
    EXPECT_FALSE(loginPanel().isOpening_);

    failing.clear();
    loginItems.clear();
    click(box);
    EXPECT_EQ(calls(), (std::vector<ScriptCall>{{kGet, {}}, {kAdd, {kBundle}}, {kGet, {}}}));
    EXPECT_EQ(desktop().messages, std::vector<std::string>{kAdded});
}

// A change whose script fails or runs out of time had no effect: the second check finds the
// state as it was, the person is told that the change did not take effect, the box stays as
// they left it, and why the script failed goes to stderr. A second check that fails cannot
// show a change either.
TEST_F(OptionPanelsTest, AFailedChangeTellsThatItDidNotTakeEffect) {
    struct FailureCase {
        bool checked = false;
        ScriptCall change;
        const char* failing = nullptr; // from the change on
        const char* message = nullptr;
    };
    const ScriptCall add{kAdd, {kBundle}};
    const ScriptCall removal{kRemove, {"PointerOdometer"}};
    for (const FailureCase& c : {FailureCase{true, add, kAdd, kNotAdded},
                                 FailureCase{false, removal, kRemove, kNotRemoved},
                                 FailureCase{true, add, kGet, kNotAdded},
                                 FailureCase{false, removal, kGet, kNotRemoved}}) {
        SCOPED_TRACE(c.change.script + ", then " + c.failing + " fails");
        failing.clear();
        platform::CheckBox& box = openLoginBox(c.checked ? "" : "/opt/PointerOdometer.app\n");
        failing = c.failing;
        failingFrom = 1;
        ::testing::internal::CaptureStderr();
        click(box);
        const std::string stderrText = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(calls(), (std::vector<ScriptCall>{{kGet, {}}, c.change, {kGet, {}}}));
        EXPECT_EQ(desktop().messages, std::vector<std::string>{c.message});
        EXPECT_EQ(box.Value(), c.checked);
        EXPECT_NE(stderrText.find("The script \"" + std::string(c.failing) + "\" failed."),
                  std::string::npos)
            << stderrText;
        closeWindow();
    }
}

// ---------------------------------------------------------------------------------------------

// The bundle's own scripts, run by the layer's runner, for a bundle in a folder of that name.
struct BundleFolder {
    const char* test;
    const char* name;
    bool autostartIsAFile; // so that no entry can be written
    const char* message;   // what a click on the box then tells

    friend void PrintTo(const BundleFolder& folder, std::ostream* out) { *out << folder.test; }
};

class LoginItemsWithTheScriptsTest : public StartedProgramFixture,
                                     public ::testing::WithParamInterface<BundleFolder> {
protected:
    LoginItemsWithTheScriptsTest() : StartedProgramFixture(makeBundle(GetParam().name)) {
        desktop().scripts = [](const FakeDesktopServices::ScriptRun& run) {
            const std::string name = std::filesystem::path(run.scriptPath).filename().string();
            return platform::RunScriptFile(std::string(LOGIN_ITEM_SCRIPTS_DIR) + "/" + name,
                                           run.parameters, std::chrono::seconds(10));
        };
    }

    // <temporary>/<folder>/PointerOdometer.app with its executable; gives the executable.
    static std::string makeBundle(const std::string& folder) {
        static const TemporaryFolder bundles;
        const std::filesystem::path macos =
            bundles.path() / folder / "PointerOdometer.app" / "Contents" / "MacOS";
        std::filesystem::create_directories(macos);
        const std::filesystem::path executable = macos / "PointerOdometer";
        std::ofstream(executable) << "#!/bin/sh\n";
        std::filesystem::permissions(executable, std::filesystem::perms::owner_all);
        return executable.string();
    }
};

// A bundle path that an autostart entry cannot hold is refused, an autostart folder that cannot
// be made fails the script, and either way the person is told that it could not be added.
TEST_P(LoginItemsWithTheScriptsTest, TickingTheBoxAddsTheBundleWhereItCan) {
    if (GetParam().autostartIsAFile) {
        std::ofstream(test_.configurationFolder() / "autostart") << "not a folder\n";
    }
    load();
    mainWindow().Show();
    platform::CheckBox& box = mainWindow().MainAddToLoginItemsContainerControl().AddCheckBox();
    click(box);
    EXPECT_EQ(desktop().messages, std::vector<std::string>{GetParam().message});
    EXPECT_TRUE(box.Value());
}

INSTANTIATE_TEST_SUITE_P(
    Folders, LoginItemsWithTheScriptsTest,
    ::testing::Values(BundleFolder{"Plain", "Apps", false, kAdded},
                      BundleFolder{"LineBreak", "line\nbreak", false, kNotAdded},
                      BundleFolder{"AutostartIsAFile", "Apps", true, kNotAdded}),
    [](const auto& folder) { return std::string(folder.param.test); });

} // namespace

/*
 * Exercises the loading and saving of the program's preferences file, a text of KEY = value lines
 * in the configuration folder. The fixture builds a test runtime and a new App instance with a
 * 1600 by 1000 screen and the pointer at 321, 123. Tests write or damage the file, call
 * loadPreferences, savePreferences or the App's open and close events, then check the module's
 * globals, the App's per-unit lengths and the file on disk. Round trips clear
 * CommonPreferencesModule::dictionary_ before reloading, and user messages are collected by the
 * runtime's desktop.
 */
#include "prefs/PreferencesModule.h"

#include "core/App.h"
#include "core/StartUp.h"
#include "prefs/CommonPreferencesModule.h"
#include "support/TestRuntime.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

namespace prefs = PreferencesModule;

// These are the exact texts the user is told when the folder cannot be made and when the file
// cannot be written.
constexpr const char* kFolderMissing = "The \"Preferences\" folder does not exist.";
constexpr const char* kNotCreated = "The preferences file could not be created.";
// This is the reset day expected whenever the file gives none or an empty one, and saves write it
// back.
constexpr const char* kToday = "( Saturday, December 12, 2026 )";

// The program as start-up leaves it, with a preferences folder of its own.
class PreferencesTest : public ::testing::Test {
protected:
    // The runtime is built first, then the App instance, then the screen and pointer that a load
    // reads to derive the per-unit lengths and the starting position.
    explicit PreferencesTest(
        const std::string& executable = "/opt/PointerOdometer.app/Contents/MacOS/PointerOdometer")
        : test_(executable) {
        NewAppInstance();
        test_.desktop().screen = {1600, 1000};
        test_.desktop().pointer = {321, 123};
    }

    std::filesystem::path preferencesFile() const {
        // The file is named after the program and sits directly inside the configuration folder
        // that the runtime reports.
        return test_.configurationFolder() / "PointerOdometer";
    }
    void writePreferences(const std::string& text) const {
        // The text is written byte for byte, so cases such as a leading byte-order mark reach the
        // loader exactly as given.
        std::ofstream(preferencesFile(), std::ios::binary) << text;
    }
    std::string readPreferences() const {
        std::ifstream in(preferencesFile(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TestRuntime test_;
};

struct Loaded {
    std::int64_t left;
    std::int64_t top;
    bool meters;
    std::int64_t width;
    std::int64_t height;
    double distance;
    const char* resetDay;
    bool checkForUpdate;
};

// A load gives these values when nothing usable is found: window position -1, metres, 32 by 24
// screen units, a zero total, today as the reset day and no update check.
constexpr Loaded kDefaults{-1, -1, true, 32, 24, 0.0, kToday, false};

struct LoadCase {
    const char* what;
    // An empty value means no file is written at all, which is a different case from an empty
    // file.
    std::optional<const char*> file;
    Loaded expected;
};

class LoadTest : public PreferencesTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTest, GivesEachValueTheFileOrItsDefault) {
    const LoadCase& c = GetParam();
    if (c.file) {
        writePreferences(*c.file);
    }
    prefs::loadPreferences();
    const Loaded& e = c.expected;
    EXPECT_EQ(prefs::mainWindowLeft_, e.left) << c.what;
    EXPECT_EQ(prefs::mainWindowTop_, e.top) << c.what;
    EXPECT_EQ(prefs::areMeters_, e.meters) << c.what;
    EXPECT_EQ(prefs::centimetersOrInchesWidth_, e.width) << c.what;
    EXPECT_EQ(prefs::centimetersOrInchesHeight_, e.height) << c.what;
    EXPECT_DOUBLE_EQ(prefs::distance_, e.distance) << c.what;
    EXPECT_EQ(prefs::resetDay_, e.resetDay) << c.what;
    EXPECT_EQ(prefs::checkForUpdate_, e.checkForUpdate) << c.what;
    EXPECT_FALSE(prefs::resetPreferences_);
    // Per-unit lengths come from the whole numbers; the next step measures from here.
    EXPECT_DOUBLE_EQ(app().centimetersOrInchesPerPixelWidth_, static_cast<double>(e.width) / 1600);
    // Worked numbers: the default width 32 over 1600 pixels gives 0.02 per pixel, and height 24
    // over 1000 gives 0.024.
    EXPECT_DOUBLE_EQ(app().centimetersOrInchesPerPixelHeight_,
                     static_cast<double>(e.height) / 1000);
    // The previous pointer position equals the current one, so the first step measured after a
    // load is zero.
    EXPECT_EQ(app().oldMouseX_, 321);
    EXPECT_EQ(app().oldMouseY_, 123);
    // A load reports nothing, even for an absent, empty or odd file.
    EXPECT_TRUE(test_.desktop().messages.empty());
}

// Unknown keys, comments and the name and version lines are ignored on load. Fractional dimensions
// are cut toward zero (33.9 to 33, -7.5 to -7) while the total keeps its fraction. Values beyond
// int64 clamp to its limits, a total of 1e400 becomes the largest double, and NaN or infinity give
// 0 for the whole-number values.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadTest,
    ::testing::Values(
        LoadCase{"no file", std::nullopt, kDefaults}, LoadCase{"empty file", "", kDefaults},
        LoadCase{"every value empty",
                 "MAINWINDOWLEFT = \nMAINWINDOWTOP = \nMETERS = \nWIDTH = \nHEIGHT = \n"
                 "DISTANCE = \nRESETDAY = \nCHECKFORUPDATE = \n",
                 kDefaults},
        LoadCase{"a whole file",
                 "APPLICATIONNAME = PointerOdometer\nAPPLICATIONVERSION = 1.0\n"
                 "MAINWINDOWLEFT = 100\nMAINWINDOWTOP = 0\nMETERS = False\nWIDTH = 13\n"
                 "HEIGHT = 10\nDISTANCE = 4567\nRESETDAY = ( Monday, 1 June 2026 )\n"
                 "CHECKFORUPDATE = True\n",
                 {100, 0, false, 13, 10, 4567.0, "( Monday, 1 June 2026 )", true}},
        LoadCase{"comments, unknown keys, another order, another version",
                 "# written by hand\nCHECKFORUPDATE = True\nCOLOUR = blue\n"
                 "APPLICATIONVERSION = 9.9\nAPPLICATIONNAME = Other\nWIDTH = 40\n",
                 {-1, -1, true, 40, 24, 0.0, kToday, true}},
        LoadCase{"fractions: dimensions truncated toward zero, the total kept",
                 "WIDTH = 33.9\nHEIGHT = -7.5\nDISTANCE = 12.6\n",
                 {-1, -1, true, 33, -7, 12.6, kToday, false}},
        LoadCase{"a width of 0", "WIDTH = 0\n", {-1, -1, true, 0, 24, 0.0, kToday, false}},
        LoadCase{"a byte-order mark before the first setting",
                 "\xEF\xBB\xBFMETERS = False\nWIDTH = 40\n",
                 {-1, -1, false, 40, 24, 0.0, kToday, false}},
        LoadCase{"out of range and not numbers",
                 "WIDTH = 1e30\nHEIGHT = nan\nDISTANCE = 1e400\nMAINWINDOWLEFT = -1e30\n"
                 "MAINWINDOWTOP = inf\n",
                 {std::numeric_limits<std::int64_t>::min(), 0, true,
                  std::numeric_limits<std::int64_t>::max(), 0, std::numeric_limits<double>::max(),
                  kToday, false}}));

// A zero screen must not make the per-unit lengths infinite or NaN.
TEST_F(PreferencesTest, AnEmptyScreenGivesZeroPerUnitLengths) {
    test_.desktop().screen = {0, 0};
    prefs::loadPreferences();
    EXPECT_DOUBLE_EQ(app().centimetersOrInchesPerPixelWidth_, 0.0);
    EXPECT_DOUBLE_EQ(app().centimetersOrInchesPerPixelHeight_, 0.0);
}

// A save writes exactly these ten keys in a fixed order and drops comments and unknown keys. It
// stores the truncated width 33 and rounds the total 12.6 to 13 in the file alone.
TEST_F(PreferencesTest, SaveWritesTheTenLinesInTheirOrder) {
    writePreferences("# mine\nCOLOUR = blue\nDISTANCE = 12.6\nWIDTH = 33.9\nMETERS = False\n"
                     "MAINWINDOWLEFT = 5\n");
    prefs::loadPreferences();
    prefs::savePreferences();
    EXPECT_EQ(readPreferences(), "APPLICATIONNAME = PointerOdometer\n"
                                 "APPLICATIONVERSION = 1.0\n"
                                 "MAINWINDOWLEFT = 5\n"
                                 "MAINWINDOWTOP = -1\n"
                                 "METERS = False\n"
                                 "WIDTH = 33\n"
                                 "HEIGHT = 24\n"
                                 "DISTANCE = 13\n"
                                 "RESETDAY = ( Saturday, December 12, 2026 )\n"
                                 "CHECKFORUPDATE = False\n");
    EXPECT_DOUBLE_EQ(prefs::distance_, 12.6) << "only the file is rounded";
}

// Each total is saved, the dictionary is cleared so the next load parses the file anew, and the
// result must equal the rounded total; for example, 2.5 reads back as 3 and 0.4 as 0.
TEST_F(PreferencesTest, SavedTotalsReadBackAsTheSameWholeNumber) {
    for (const double total : {0.4, -0.4, 2.5, 1e15 + 0.5, 9007199254740993.0, 1e300,
                               std::numeric_limits<double>::max()}) {
        prefs::distance_ = total;
        prefs::savePreferences();
        CommonPreferencesModule::dictionary_.reset();
        prefs::loadPreferences();
        EXPECT_DOUBLE_EQ(prefs::distance_, std::round(total)) << total;
        const std::string saved = readPreferences();
        const auto line = saved.find("\nDISTANCE = ");
        // The search starts at the index of the newline, and 12 characters on lies the first
        // character after "= ". From there to the next newline only digits and a minus sign may
        // appear, so no exponent and no decimal point.
        EXPECT_EQ(saved.find_first_not_of("-0123456789", line + 12), saved.find('\n', line + 1))
            << "a plain whole number: " << saved;
    }
}

// With the reset option on, a save deletes the file and a second save with no file is silent.
// Turning the option off makes the next save write the file again.
TEST_F(PreferencesTest, ResetOptionDeletesTheFileInsteadOfWriting) {
    writePreferences("WIDTH = 40\n");
    prefs::resetPreferences_ = true;
    prefs::savePreferences();
    EXPECT_FALSE(std::filesystem::exists(preferencesFile()));
    prefs::savePreferences(); // nothing left to delete
    EXPECT_FALSE(std::filesystem::exists(preferencesFile()));
    prefs::resetPreferences_ = false;
    prefs::savePreferences();
    EXPECT_TRUE(std::filesystem::exists(preferencesFile()));
    EXPECT_TRUE(test_.desktop().messages.empty());
}

// A fresh account has no configuration folder yet; XDG_CONFIG_HOME may name folders that do
// not exist either.
TEST_F(PreferencesTest, AMissingFolderIsNoFileAtLoadAndIsMadeAtSave) {
    const std::filesystem::path existing = test_.configurationFolder();
    // The existing folder gets 0755 so the check below can tell it apart from the 0700 that newly
    // made folders receive.
    std::filesystem::permissions(existing, std::filesystem::perms(0755));
    const std::filesystem::path nested = existing / "home" / "settings";
    setenv("XDG_CONFIG_HOME", nested.c_str(), 1);

    // Opening loads with no file and then saves, and that save must create both absent folders and
    // the file.
    app().Event_Open();
    EXPECT_TRUE(test_.desktop().messages.empty());
    EXPECT_EQ(prefs::centimetersOrInchesWidth_, 32);
    EXPECT_TRUE(std::filesystem::is_regular_file(nested / "PointerOdometer"));
    for (const auto& made : {existing / "home", nested}) {
        EXPECT_EQ(std::filesystem::status(made).permissions(), std::filesystem::perms(0700))
            << made;
    }
    EXPECT_EQ(std::filesystem::status(existing).permissions(), std::filesystem::perms(0755))
        << "a folder that was there is left as it was";
}

// The configured folder lies under a regular file, so it can never be made. The load stays silent
// and keeps the defaults; only the save reports the folder, and it does so exactly once.
TEST_F(PreferencesTest, AFolderThatCannotBeMadeIsReportedOnlyBySaving) {
    const std::filesystem::path aFile = test_.configurationFolder() / "a file";
    std::ofstream(aFile) << "not a folder";
    setenv("XDG_CONFIG_HOME", (aFile / "settings").c_str(), 1);
    app().Event_Open();
    EXPECT_EQ(test_.desktop().messages, std::vector<std::string>{kFolderMissing});
    EXPECT_EQ(prefs::centimetersOrInchesWidth_, 32);
}

TEST_F(PreferencesTest, StartUpLoadsFirstAndSavesLast) {
    // Open loads and then saves: 99.6 is written as 100, and the empty reset day is replaced by
    // today's.
    writePreferences("DISTANCE = 99.6\nRESETDAY = \n");
    app().Event_Open();
    const std::string saved = readPreferences();
    EXPECT_NE(saved.find("\nDISTANCE = 100\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find(std::string("\nRESETDAY = ") + kToday + "\n"), std::string::npos) << saved;
}

// A folder at the file's path makes the save fail with the not-created message. The folder and its
// content stay, and the configuration folder holds no other entry afterwards.
TEST_F(PreferencesTest, AFileThatCannotBeCreatedIsReportedAndLeavesNothingBehind) {
    // A folder in the file's place: no file of that name can be created.
    std::filesystem::create_directory(preferencesFile());
    std::ofstream(preferencesFile() / "inside") << "kept";
    prefs::loadPreferences();
    prefs::savePreferences();
    EXPECT_EQ(test_.desktop().messages, std::vector<std::string>{kNotCreated});
    EXPECT_TRUE(std::filesystem::is_regular_file(preferencesFile() / "inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(test_.configurationFolder()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
}

// Whatever the total became, the file holds a number that the next load reads back.
TEST_F(PreferencesTest, ASaveNeverWritesAnInfiniteNumber) {
    struct TotalCase {
        double total;
        double readBack;
    };
    constexpr double kLargest = std::numeric_limits<double>::max();
    // Infinity is saved as the largest double and reads back as that value. NaN is saved in a form
    // that reads back as 0.
    for (const TotalCase c : {TotalCase{std::numeric_limits<double>::infinity(), kLargest},
                              TotalCase{std::numeric_limits<double>::quiet_NaN(), 0.0}}) {
        prefs::distance_ = c.total;
        prefs::savePreferences();
        const std::string saved = readPreferences();
        EXPECT_EQ(saved.find("inf"), std::string::npos) << saved;
        EXPECT_EQ(saved.find("nan"), std::string::npos) << saved;
        CommonPreferencesModule::dictionary_.reset();
        prefs::loadPreferences();
        EXPECT_EQ(prefs::distance_, c.readBack);
    }
}

// ---------------------------------------------------------------------------------------------
// Paths that lead to something else than a regular file.

enum class Thing { Fifo, Device, Folder };

struct ThingCase {
    const char* what;
    Thing thing;
    bool throughALink;
};

// The cases are FIFOs, device nodes and folders, each placed at the file's path either directly or
// behind a symbolic link.
class NotAFileTest : public PreferencesTest, public ::testing::WithParamInterface<ThingCase> {
protected:
    // Makes the thing; false when this machine does not let the test make it.
    static bool make(Thing thing, const std::filesystem::path& path) {
        switch (thing) {
        case Thing::Fifo:
            // mkfifo and mknod return 0 on success. Making a character device usually needs
            // privileges, so a failure skips the case instead of failing it.
            return ::mkfifo(path.c_str(), 0600) == 0;
        case Thing::Device: // the null device's numbers, in a node of the test's own
            return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
        case Thing::Folder:
            return std::filesystem::create_directory(path);
        }
        return false;
    }
    static std::filesystem::file_type typeOf(Thing thing) {
        switch (thing) {
        case Thing::Fifo:
            return std::filesystem::file_type::fifo;
        case Thing::Device:
            return std::filesystem::file_type::character;
        case Thing::Folder:
            return std::filesystem::file_type::directory;
        }
        return std::filesystem::file_type::none;
    }
};

// A FIFO would block the reader for good, and the save would put a file in place of a device
// that the link leads to: the program reads such a path as no file, and replaces nothing. With
// the reset option ticked a save deletes a link there, never what it leads to nor anything but
// a file.
TEST_P(NotAFileTest, LoadsAsNoFileAndIsNeverReplacedNorDeleted) {
    const ThingCase& c = GetParam();
    const std::filesystem::path thing = test_.configurationFolder() / "thing";
    if (!make(c.thing, thing)) {
        GTEST_SKIP() << "cannot make a " << c.what << " here";
    }
    if (c.throughALink) {
        std::filesystem::create_symlink(thing, preferencesFile());
    } else {
        std::filesystem::rename(thing, preferencesFile());
    }
    // The target is the thing itself: the link's destination, or the file path when the thing sits
    // there directly.
    const std::filesystem::path target = c.throughALink ? thing : preferencesFile();

    // Open must load the defaults and report that the file cannot be created, leaving the path's
    // type as it was.
    app().Event_Open();
    EXPECT_EQ(test_.desktop().messages, std::vector<std::string>{kNotCreated});
    EXPECT_EQ(prefs::centimetersOrInchesWidth_, 32);
    EXPECT_EQ(std::filesystem::symlink_status(preferencesFile()).type(),
              c.throughALink ? std::filesystem::file_type::symlink : typeOf(c.thing));
    EXPECT_EQ(std::filesystem::symlink_status(target).type(), typeOf(c.thing));

    // At close with the reset option, a link at the path is removed. A thing standing at the path
    // directly, and every target, stays.
    prefs::resetPreferences_ = true;
    app().Event_Close();
    EXPECT_EQ(std::filesystem::symlink_status(preferencesFile()).type(),
              c.throughALink ? std::filesystem::file_type::not_found : typeOf(c.thing));
    EXPECT_EQ(std::filesystem::symlink_status(target).type(), typeOf(c.thing));
}

INSTANTIATE_TEST_SUITE_P(Things, NotAFileTest,
                         ::testing::Values(ThingCase{"FIFO", Thing::Fifo, false},
                                           ThingCase{"FIFO", Thing::Fifo, true},
                                           ThingCase{"device", Thing::Device, false},
                                           ThingCase{"device", Thing::Device, true},
                                           ThingCase{"folder", Thing::Folder, false},
                                           ThingCase{"folder", Thing::Folder, true}));

// A dangling link is followed: the save creates the regular file it names and keeps the link.
TEST_F(PreferencesTest, ALinkThatLeadsNowhereGetsItsFileMade) {
    const std::filesystem::path target = test_.configurationFolder() / "kept elsewhere";
    std::filesystem::create_symlink(target, preferencesFile());
    app().Event_Open();
    EXPECT_TRUE(test_.desktop().messages.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(preferencesFile()));
    EXPECT_TRUE(std::filesystem::is_regular_file(target));
}

// ---------------------------------------------------------------------------------------------
// The save at quit.

class QuitTest : public PreferencesTest {
protected:
    // Start-up, then a move of 6 by 8 screen units, one centimetre each.
    void startAndMove() {
        app().Event_Open();
        // With one unit per pixel, the move of 6 by 8 is a step of 10.
        app().centimetersOrInchesPerPixelWidth_ = 1.0;
        app().centimetersOrInchesPerPixelHeight_ = 1.0;
        test_.desktop().pointer.x += 6;
        test_.desktop().pointer.y += 8;
        app().updateStatusItem();
    }
};

TEST_F(QuitTest, KeepsTheTravelSinceTheLastSave) {
    writePreferences("DISTANCE = 100\n");
    startAndMove();
    app().Event_Close();
    // The 100 loaded plus the 10 travelled is saved at quit as 110.
    EXPECT_NE(readPreferences().find("\nDISTANCE = 110\n"), std::string::npos) << readPreferences();
}

TEST_F(QuitTest, DeletesTheFileWhileTheResetOptionIsTicked) {
    startAndMove();
    prefs::resetPreferences_ = true;
    app().Event_Close();
    EXPECT_FALSE(std::filesystem::exists(preferencesFile()));
}

// The values in memory then are not the file's: writing them would lose it.
TEST_F(QuitTest, LeavesTheFileAloneWhenStartUpStoppedBeforeItsSave) {
    writePreferences("DISTANCE = 100\n");
    // Without a status item, start-up throws after the load and before its own save.
    test_.desktop().givesStatusItem = false;
    EXPECT_ANY_THROW(app().Event_Open());
    app().Event_Close();
    EXPECT_EQ(readPreferences(), "DISTANCE = 100\n");
}

TEST_F(QuitTest, TellsOfAFailedSaveOnStandardErrorNotInABox) {
    startAndMove();
    std::filesystem::remove(preferencesFile());
    // A folder in place of the file makes the save at quit fail.
    std::filesystem::create_directory(preferencesFile());
    ::testing::internal::CaptureStderr();
    app().Event_Close();
    const std::string standardError = ::testing::internal::GetCapturedStderr();
    // At quit the failure goes only to standard error, and no message is queued for a dialog.
    EXPECT_TRUE(test_.desktop().messages.empty());
    EXPECT_NE(standardError.find(kNotCreated), std::string::npos) << standardError;
}

} // namespace

#include "prefs/PreferencesModule.h"

#include "core/App.h"
#include "core/StartUp.h"
#include "prefs/CommonPreferencesModule.h"
#include "support/TestRuntime.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

namespace {

namespace prefs = PreferencesModule;

constexpr const char* kFolderMissing = "The \"Preferences\" folder does not exist.";
constexpr const char* kNotCreated = "The preferences file could not be created.";
constexpr const char* kToday = "( Saturday, December 12, 2026 )";

// The program as start-up leaves it, with a preferences folder of its own.
class PreferencesTest : public ::testing::Test {
protected:
    explicit PreferencesTest(
        const std::string& executable = "/opt/PointerOdometer.app/Contents/MacOS/PointerOdometer")
        : test_(executable) {
        NewAppInstance();
        CommonPreferencesModule::dictionary_.reset();
        prefs::distance_ = 0.0;
        prefs::resetPreferences_ = false;
        test_.desktop().screen = {1600, 1000};
        test_.desktop().pointer = {321, 123};
    }
    ~PreferencesTest() override { CommonPreferencesModule::dictionary_.reset(); }

    std::filesystem::path preferencesFile() const {
        return test_.configurationFolder() / "PointerOdometer";
    }
    void writePreferences(const std::string& text) const {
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

constexpr Loaded kDefaults{-1, -1, true, 32, 24, 0.0, kToday, false};

struct LoadCase {
    const char* what;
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
    EXPECT_DOUBLE_EQ(app().centimetersOrInchesPerPixelHeight_,
                     static_cast<double>(e.height) / 1000);
    EXPECT_EQ(app().oldMouseX_, 321);
    EXPECT_EQ(app().oldMouseY_, 123);
    EXPECT_TRUE(test_.desktop().messages.empty());
}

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
        LoadCase{"out of range and not numbers",
                 "WIDTH = 1e30\nHEIGHT = nan\nDISTANCE = 1e400\nMAINWINDOWLEFT = -1e30\n"
                 "MAINWINDOWTOP = inf\n",
                 {std::numeric_limits<std::int64_t>::min(), 0, true,
                  std::numeric_limits<std::int64_t>::max(), 0, std::numeric_limits<double>::max(),
                  kToday, false}}));

TEST_F(PreferencesTest, AnEmptyScreenGivesZeroPerUnitLengths) {
    test_.desktop().screen = {0, 0};
    prefs::loadPreferences();
    EXPECT_DOUBLE_EQ(app().centimetersOrInchesPerPixelWidth_, 0.0);
    EXPECT_DOUBLE_EQ(app().centimetersOrInchesPerPixelHeight_, 0.0);
}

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
        EXPECT_EQ(saved.find_first_not_of("-0123456789", line + 12), saved.find('\n', line + 1))
            << "a plain whole number: " << saved;
    }
}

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

TEST_F(PreferencesTest, WithoutAFolderStartUpSaysSoAtLoadAndAtSave) {
    std::filesystem::remove_all(test_.configurationFolder());
    app().Event_Open();
    EXPECT_EQ(test_.desktop().messages, (std::vector<std::string>{kFolderMissing, kFolderMissing}));
    EXPECT_EQ(prefs::centimetersOrInchesWidth_, 32);
    EXPECT_FALSE(std::filesystem::exists(test_.configurationFolder()));
}

TEST_F(PreferencesTest, StartUpLoadsFirstAndSavesLast) {
    writePreferences("DISTANCE = 99.6\nRESETDAY = \n");
    app().Event_Open();
    const std::string saved = readPreferences();
    EXPECT_NE(saved.find("\nDISTANCE = 100\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find(std::string("\nRESETDAY = ") + kToday + "\n"), std::string::npos) << saved;
}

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

} // namespace

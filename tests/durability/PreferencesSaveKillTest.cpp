#include "BuildSettings.h"
#include "SavedValues.h"
#include "platform/FolderItem.h"
#include "prefs/CommonPreferencesModule.h"
#include "support/TemporaryFolder.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace common = CommonPreferencesModule;

constexpr int kRuns = 40;
// Leftover temporary files that the test lets pass. The save writes to an unnamed file and
// names it "<file>.XXXXXX" only just before the rename, so only a kill in that short window
// leaves one: on a disk that syncs slowly a kill in forty or fewer, on a file system in memory
// a few more. A save that keeps its temporary file named while it writes and syncs leaves one
// for most kills.
constexpr std::size_t kStrayFilesAllowed = kRuns / 4;

// The file exactly as one save writes it.
std::string fileText(const SavedValues& values) {
    const auto boolean = [](bool value) { return std::string(value ? "True" : "False"); };
    std::ostringstream text;
    text << "APPLICATIONNAME = " << kPreferencesFileName << "\n"
         << "APPLICATIONVERSION = " << build_settings::kMajorVersion << "."
         << build_settings::kMinorVersion << "\n"
         << "MAINWINDOWLEFT = " << values.left << "\n"
         << "MAINWINDOWTOP = " << values.top << "\n"
         << "METERS = " << boolean(values.meters) << "\n"
         << "WIDTH = " << values.width << "\n"
         << "HEIGHT = " << values.height << "\n"
         << "DISTANCE = " << values.distance << "\n"
         << "RESETDAY = " << values.resetDay << "\n"
         << "CHECKFORUPDATE = " << boolean(values.checkForUpdate) << "\n";
    return text.str();
}

struct Writer {
    std::int64_t run;
    std::int64_t save;
};

// Which save wrote the file, by its RESETDAY line; none when the line is not whole.
std::optional<Writer> writerOf(const std::string& text) {
    static const std::regex line(R"(\nRESETDAY = \( run (\d+) save (\d+) \)\n)");
    std::smatch match;
    if (!std::regex_search(text, match, line)) {
        return std::nullopt;
    }
    return Writer{std::stoll(match[1].str()), std::stoll(match[2].str())};
}

std::string readAll(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

std::uint32_t seedForThisRun() {
    if (const char* given = std::getenv("ODOMETER_KILL_SEED")) {
        return static_cast<std::uint32_t>(std::stoul(given));
    }
    return std::random_device{}();
}

class PreferencesSaveKillTest : public ::testing::Test {
protected:
    ~PreferencesSaveKillTest() override { common::dictionary_.reset(); }

    // The program's own reader takes the file, and its typed values are the saved ones.
    void expectReadable(const SavedValues& values) {
        common::dictionary_.reset();
        common::loadFile(std::make_shared<platform::FolderItem>(file_));
        for (const char* key :
             {"APPLICATIONNAME", "APPLICATIONVERSION", "MAINWINDOWLEFT", "MAINWINDOWTOP", "METERS",
              "WIDTH", "HEIGHT", "DISTANCE", "RESETDAY", "CHECKFORUPDATE"}) {
            EXPECT_TRUE(common::isValueOfVariableDefined(key)) << key;
        }
        EXPECT_EQ(common::getIntegerOfVariable("MAINWINDOWLEFT"), values.left);
        EXPECT_EQ(common::getIntegerOfVariable("MAINWINDOWTOP"), values.top);
        EXPECT_EQ(common::getBooleanOfVariable("METERS"), values.meters);
        EXPECT_EQ(common::getIntegerOfVariable("WIDTH"), values.width);
        EXPECT_EQ(common::getIntegerOfVariable("HEIGHT"), values.height);
        EXPECT_EQ(common::getDoubleOfVariable("DISTANCE"), static_cast<double>(values.distance));
        EXPECT_EQ(common::getStringOfVariable("RESETDAY"), values.resetDay);
        EXPECT_EQ(common::getBooleanOfVariable("CHECKFORUPDATE"), values.checkForUpdate);
    }

    // Anything beside the preferences file: temporary files that a kill left behind.
    std::vector<std::string> strayFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(config_.path())) {
            if (entry.path() != file_) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    TemporaryFolder config_{TemporaryFolder::UseAs::ConfigHome};
    const std::filesystem::path file_ = config_.path() / kPreferencesFileName;
};

TEST_F(PreferencesSaveKillTest, EveryKillLeavesTheOldFileOrTheNewOneWhole) {
    const std::uint32_t seed = seedForThisRun();
    std::cout << "kill delays from seed " << seed << " (ODOMETER_KILL_SEED repeats them)\n";
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delays(1, 40);

    // Run 0 is the test's own file, so there is always one to keep.
    std::ofstream(file_, std::ios::binary) << fileText(savedValues(0, 0));

    std::int64_t latestWriter = 0;
    int runsThatSaved = 0;
    std::int64_t mostSaves = 0;
    for (int run = 1; run <= kRuns; ++run) {
        const int delay = delays(random);
        SCOPED_TRACE("run " + std::to_string(run) + ", killed after " + std::to_string(delay) +
                     " ms");
        QProcess loop;
        // Qt's own warnings go to the error channel; only the loop's word is read.
        loop.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        loop.start(PREFERENCES_SAVE_LOOP, QStringList{QString::number(run)});
        ASSERT_TRUE(loop.waitForStarted(5000)) << loop.errorString().toStdString();
        // The delay counts from the first save, so that start-up time under load does not
        // swallow it.
        ASSERT_TRUE(loop.waitForReadyRead(5000));
        ASSERT_EQ(loop.readLine().toStdString(), "saving\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        ASSERT_EQ(loop.state(), QProcess::Running)
            << "the save loop stopped by itself: " << loop.readAll().toStdString();
        loop.kill();
        ASSERT_TRUE(loop.waitForFinished(5000));

        ASSERT_TRUE(std::filesystem::exists(file_));
        const std::string text = readAll(file_);
        const std::optional<Writer> writer = writerOf(text);
        ASSERT_TRUE(writer.has_value()) << "not a file that any save wrote:\n" << text;
        // Never an older file than the one before the run.
        ASSERT_GE(writer->run, latestWriter);
        ASSERT_LE(writer->run, run);
        latestWriter = writer->run;
        const SavedValues values = savedValues(writer->run, writer->save);
        ASSERT_EQ(text, fileText(values));
        expectReadable(values);
        if (writer->run == run) {
            ++runsThatSaved;
            mostSaves = std::max(mostSaves, writer->save);
        }
    }

    const std::vector<std::string> strays = strayFiles();
    std::string strayNames;
    for (const std::string& name : strays) {
        strayNames += " " + name;
    }
    std::cout << runsThatSaved << " of " << kRuns << " runs saved before the kill, up to "
              << mostSaves << " saves in one run; " << strays.size() << " stray files" << strayNames
              << "\n";
    // Without saves cut short the test shows nothing.
    EXPECT_GE(runsThatSaved, kRuns / 4);
    EXPECT_LE(strays.size(), kStrayFilesAllowed) << "temporary files pile up:" << strayNames;
}

} // namespace

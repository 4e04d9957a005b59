/*
 * Keeps the program's preference values as namespace globals, fills them from the preferences file
 * through CommonPreferencesModule and writes them back. loadPreferences reads the file named after
 * the application in the preferences folder, gives defaults to missing or empty keys and derives
 * the application's per-pixel lengths from the screen size. Both save entry points share save(),
 * and they differ only in where failure messages go.
 */
#include "prefs/PreferencesModule.h"

#include "core/App.h"
#include "core/OdometerStep.h"
#include "core/VersionText.h"
#include "platform/IOException.h"
#include "platform/SpecialFolder.h"
#include "platform/System.h"
#include "platform/TextFunctions.h"
#include "platform/TextOutputStream.h"
#include "prefs/CommonPreferencesModule.h"

#include <cmath>
#include <exception>
#include <functional>
#include <iostream>
#include <limits>
#include <string_view>
#include <vector>

namespace PreferencesModule {

std::int64_t mainWindowLeft_ = 0;
std::int64_t mainWindowTop_ = 0;
bool areMeters_ = false;
std::int64_t centimetersOrInchesWidth_ = 0;
std::int64_t centimetersOrInchesHeight_ = 0;
double distance_ = 0.0;
std::string resetDay_;
bool checkForUpdate_ = false;
bool resetPreferences_ = false;

namespace {

constexpr const char* kFolderMissingMessage = "The \"Preferences\" folder does not exist.";
constexpr const char* kFileMissingMessage = "The preferences file does not exist.";
constexpr const char* kFileNotCreatedMessage = "The preferences file could not be created.";

// The default window position when the file stores none.
constexpr std::int64_t kNoStoredPosition = -1;
constexpr std::int64_t kDefaultWidth = 32;
constexpr std::int64_t kDefaultHeight = 24;

// An empty value falls back like a missing one, because isValueOfVariableDefined treats both as
// undefined. A non-numeric value counts as defined, so it yields 0 rather than the fallback.
std::int64_t integerOr(const std::string& key, std::int64_t fallback) {
    return CommonPreferencesModule::isValueOfVariableDefined(key)
               ? CommonPreferencesModule::getIntegerOfVariable(key)
               : fallback;
}

// A value other than "True", such as "true" or "Yes", reads as false instead of taking the
// fallback.
bool booleanOr(const std::string& key, bool fallback) {
    return CommonPreferencesModule::isValueOfVariableDefined(key)
               ? CommonPreferencesModule::getBooleanOfVariable(key)
               : fallback;
}

double doubleOr(const std::string& key, double fallback) {
    return CommonPreferencesModule::isValueOfVariableDefined(key)
               ? CommonPreferencesModule::getDoubleOfVariable(key)
               : fallback;
}

std::string todayResetDay() {
    // The stored day is the long date of today, wrapped in parentheses with one space inside each.
    return "( " + platform::System::TodayLongDate() + " )";
}

std::string stringOrToday(const std::string& key) {
    return CommonPreferencesModule::isValueOfVariableDefined(key)
               ? CommonPreferencesModule::getStringOfVariable(key)
               : todayResetDay();
}

// Where a save tells of a check that failed.
using Report = std::function<void(const std::string& message)>;

// The total as the file keeps it: rounded to a whole number, and never infinite or NaN, which
// the next load could not read back.
std::string roundedTotal(double total) {
    // NaN becomes 0, and an infinity becomes the largest finite double of the same sign.
    if (std::isnan(total)) {
        total = 0.0;
    } else if (std::isinf(total)) {
        total = std::copysign(std::numeric_limits<double>::max(), total);
    }
    const double rounded = std::round(total);
    // round(-0.4) gives -0.0, which compares equal to 0.0 and is replaced by positive zero, so the
    // sign of a zero total is dropped.
    return platform::DoubleToText(rounded == 0.0 ? 0.0 : rounded);
}

std::vector<std::string> fileLines(App& application) {
    using CommonPreferencesModule::getStringFromBoolean;
    // The order here is the order of lines in the file. APPLICATIONNAME and APPLICATIONVERSION are
    // written, but loadPreferences does not read them back.
    return {
        "APPLICATIONNAME = " + application.getName(),
        "APPLICATIONVERSION = " + versionText(application),
        "MAINWINDOWLEFT = " + std::to_string(mainWindowLeft_),
        "MAINWINDOWTOP = " + std::to_string(mainWindowTop_),
        "METERS = " + getStringFromBoolean(areMeters_),
        "WIDTH = " + std::to_string(centimetersOrInchesWidth_),
        "HEIGHT = " + std::to_string(centimetersOrInchesHeight_),
        "DISTANCE = " + roundedTotal(distance_),
        "RESETDAY = " + resetDay_,
        "CHECKFORUPDATE = " + getStringFromBoolean(checkForUpdate_),
    };
}

void writeFile(App& application, const platform::FolderItem& file, const Report& report) {
    std::unique_ptr<platform::TextOutputStream> stream;
    try {
        // If creation fails, the failure is reported and nothing is written.
        stream = platform::TextOutputStream::Create(file);
    } catch (const platform::IOException&) {
        report(kFileNotCreatedMessage);
        return;
    }
    for (const std::string& line : fileLines(application)) {
        stream->WriteLine(line);
    }
    stream->Flush();
    try {
        stream->Close();
    } catch (const platform::IOException&) {
        // The new file could not replace the old one, which stays as it was.
        report(kFileNotCreatedMessage);
    }
}

void save(const Report& report) {
    App& application = app();
    // WhenMissing::Create makes the folder if it is absent, so the folder message appears only
    // when that attempt also fails.
    const auto folder =
        platform::SpecialFolder::Preferences(platform::SpecialFolder::WhenMissing::Create);
    if (!folder) {
        report(kFolderMissingMessage);
        return;
    }
    const auto file = folder->Child(application.getName());
    if (!file) {
        report(kFileMissingMessage);
        return;
    }
    // While resetPreferences_ is set the file is deleted and nothing is written, so the next load
    // starts from every default.
    if (resetPreferences_) {
        // The result of the delete is not checked, and nothing is reported about it.
        file->Delete();
        return;
    }
    writeFile(application, *file, report);
}

} // namespace

void loadPreferences() {
    App& application = app();
    // No folder yet means no file yet: the first save makes both.
    if (const auto folder = platform::SpecialFolder::Preferences()) {
        CommonPreferencesModule::loadFile(folder->Child(application.getName()));
    }

    const platform::ScreenSize screen = platform::System::MainScreenSize();
    mainWindowLeft_ = integerOr("MAINWINDOWLEFT", kNoStoredPosition);
    mainWindowTop_ = integerOr("MAINWINDOWTOP", kNoStoredPosition);
    areMeters_ = booleanOr("METERS", true);
    centimetersOrInchesWidth_ = integerOr("WIDTH", kDefaultWidth);
    // perUnitLength combines the stored physical width with the main screen's width in pixels; the
    // height below gets the same treatment.
    application.centimetersOrInchesPerPixelWidth_ =
        OdometerStep::perUnitLength(static_cast<double>(centimetersOrInchesWidth_), screen.width);
    centimetersOrInchesHeight_ = integerOr("HEIGHT", kDefaultHeight);
    application.centimetersOrInchesPerPixelHeight_ =
        OdometerStep::perUnitLength(static_cast<double>(centimetersOrInchesHeight_), screen.height);
    distance_ = doubleOr("DISTANCE", 0.0);
    // When RESETDAY is missing, today's date is used in memory and reaches the file only at the
    // next save.
    resetDay_ = stringOrToday("RESETDAY");
    checkForUpdate_ = booleanOr("CHECKFORUPDATE", false);

    application.setOldMousePosition(platform::System::MousePosition());
}

void savePreferences() {
    // Failures are shown to the user through the application's message display.
    save([](const std::string& message) { app().displayMessage(message); });
}

void savePreferencesAtQuit() noexcept {
    const auto toStandardError = [](const std::string& message) {
        std::cerr << "The preferences were not saved at quit: " << message << std::endl;
    };
    // Any std::exception thrown during the save is printed in the same way as a failed check, so
    // no such exception leaves this noexcept function.
    try {
        save(toStandardError);
    } catch (const std::exception& error) {
        toStandardError(error.what());
    }
}

} // namespace PreferencesModule

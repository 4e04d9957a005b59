#pragma once

#include "core/StartUp.h"
#include "prefs/CommonPreferencesModule.h"
#include "prefs/PreferencesModule.h"
#include "support/TestRuntime.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

// The program after start-up on the fake desktop, with its preferences file at hand, before the
// settings window is first asked for.
class StartedProgramFixture : public ::testing::Test {
protected:
    explicit StartedProgramFixture(
        const std::string& executable = "/opt/PointerOdometer.app/Contents/MacOS/PointerOdometer")
        : test_(executable) {
        NewAppInstance();
        CommonPreferencesModule::dictionary_.reset();
        PreferencesModule::checkForUpdate_ = false;
        PreferencesModule::resetPreferences_ = false;
    }
    ~StartedProgramFixture() override { CommonPreferencesModule::dictionary_.reset(); }

    // Loads the preferences, from this file's text when there is one.
    void load(const std::string& file = "") {
        if (!file.empty()) {
            std::ofstream(preferencesFile()) << file;
        }
        PreferencesModule::loadPreferences();
    }
    FakeDesktopServices& desktop() { return test_.desktop(); }
    std::filesystem::path preferencesFile() const {
        return test_.configurationFolder() / "PointerOdometer";
    }
    std::string saved() const {
        std::ifstream in(preferencesFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TestRuntime test_;
};

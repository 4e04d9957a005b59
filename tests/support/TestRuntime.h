#pragma once

#include "platform/Runtime.h"
#include "support/FakeDesktopServices.h"
#include "support/PreferenceValues.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <memory>
#include <string>

// A runtime on the fake desktop, with the executable inside a bundle named as the test asks
// and a configuration folder of its own (XDG_CONFIG_HOME), so that no test touches the user's.
// The preference values start as in a new run, whichever test ran before in this process.
class TestRuntime {
public:
    explicit TestRuntime(const std::string& executablePath =
                             "/opt/PointerOdometer.app/Contents/MacOS/PointerOdometer")
        : desktop_(new FakeDesktopServices),
          runtime_(std::unique_ptr<platform::DesktopServices>(desktop_), executablePath),
          configuration_(TemporaryFolder::UseAs::ConfigHome) {
        resetPreferenceValues();
    }
    ~TestRuntime() { resetPreferenceValues(); }
    TestRuntime(const TestRuntime&) = delete;
    TestRuntime& operator=(const TestRuntime&) = delete;

    FakeDesktopServices& desktop() { return *desktop_; }
    platform::Runtime& runtime() { return runtime_; }
    // The preferences folder of this test.
    const std::filesystem::path& configurationFolder() const { return configuration_.path(); }

private:
    FakeDesktopServices* desktop_; // owned by the runtime
    platform::Runtime runtime_;
    TemporaryFolder configuration_;
};

#pragma once

#include "platform/Runtime.h"
#include "support/FakeDesktopServices.h"

#include <memory>
#include <string>

// A runtime on the fake desktop, with the executable inside a bundle named as the test asks.
class TestRuntime {
public:
    explicit TestRuntime(
        const std::string& executablePath = "/opt/PointerOdometer.app/Contents/MacOS/PointerOdometer")
        : desktop_(new FakeDesktopServices),
          runtime_(std::unique_ptr<platform::DesktopServices>(desktop_), executablePath) {}

    FakeDesktopServices& desktop() { return *desktop_; }
    platform::Runtime& runtime() { return runtime_; }

private:
    FakeDesktopServices* desktop_; // owned by the runtime
    platform::Runtime runtime_;
};

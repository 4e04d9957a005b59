#pragma once

#include <functional>

namespace platform {

// The program's own start-up steps, run in this order before the event loop starts. The
// first creates and registers the application object.
struct StartupSteps {
    std::function<void()> createApplication;
    std::function<void()> bindMenuHandlers;
};

// Runs the program: Qt and the runtime, the start-up steps, then the event loop with the
// application's Open event at its first turn and the Close event once it ends. Returns the
// exit code.
int RunApplication(int argc, char** argv, const StartupSteps& steps);

} // namespace platform

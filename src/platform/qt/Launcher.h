#pragma once

#include <functional>

namespace platform {

// The program's own start-up steps, run in this order before the event loop starts. The
// first creates and registers the application object.
struct StartupSteps {
    std::function<void()> createApplication;
    std::function<void()> bindMenuHandlers;
};

// Runs the program: first the single-instance lock (a second instance returns 0 at once), then
// Qt and the runtime, the start-up steps, and the event loop with the application's Open event
// at its first turn and the Close event once it ends. Returns the exit code; any failure before
// the event loop (Qt's own included, such as no display) leaves one line on stderr, "Start-up
// failed: ...", and gives 1; one that escapes after the loop started says so in its own line.
int RunApplication(int argc, char** argv, const StartupSteps& steps);

} // namespace platform

/*
 * Holds the process's one Runtime behind a file-level pointer that construction sets and
 * destruction clears. The destructor tears down threads, then windows, then the application
 * object.
 */
#include "platform/Runtime.h"

#include "platform/Application.h"
#include "platform/DesktopServices.h"
#include "platform/NilObjectException.h"
#include "platform/ThreadRegistry.h"
#include "platform/WindowRegistry.h"

#include <QCoreApplication>
#include <utility>

namespace platform {
namespace {
// Read by Current and CurrentOrNull; a constructed Runtime replaces whatever it held.
Runtime* current = nullptr;
} // namespace

Runtime::Runtime(std::unique_ptr<DesktopServices> desktop, std::string executablePath)
    : desktop_(std::move(desktop)), executablePath_(std::move(executablePath)),
      mainThread_(std::this_thread::get_id()), windows_(std::make_unique<WindowRegistry>()),
      threads_(std::make_unique<ThreadRegistry>()) {
    current = this;
}

Runtime::~Runtime() {
    // Threads end first, then windows and the application object: what they own may still ask
    // for the runtime.
    threads_->StopAll();
    windows_->Clear();
    application_.reset();
    current = nullptr;
}

Runtime& Runtime::Current() {
    if (current == nullptr) {
        throw NilObjectException("The runtime has not been started.");
    }
    return *current;
}

Runtime* Runtime::CurrentOrNull() noexcept {
    return current;
}

void Runtime::RegisterApplication(std::shared_ptr<Application> application) {
    application_ = std::move(application);
}

void Runtime::RequestQuit(int exitCode) {
    // The code is stored first, so QuitRequest reports it even where no Qt application exists and
    // only the request can be recorded.
    quitRequest_ = exitCode;
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::exit(exitCode);
    }
}

} // namespace platform

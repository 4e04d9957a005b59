/*
 * Gives the default answers to the runtime's events and reads the version numbers from the build
 * settings. It also keeps the map from menu-item names to handlers, in which menu commands are
 * looked up. Handlers run through the dispatch point, and the executable path and quitting go
 * through the current runtime.
 */
#include "platform/Application.h"

#include "BuildSettings.h"
#include "platform/Dispatch.h"
#include "platform/Runtime.h"

#include <utility>

namespace platform {

bool Application::Event_HandleAppleEvent(const AppleEvent& /*event*/,
                                         const std::string& /*eventClass*/,
                                         const std::string& /*eventID*/) {
    // By default no system event is claimed as handled.
    return false;
}

bool Application::Event_UnhandledException(const RuntimeException* /*error*/) {
    return false;
}

std::int64_t Application::MajorVersion() const {
    return build_settings::kMajorVersion;
}

std::int64_t Application::MinorVersion() const {
    return build_settings::kMinorVersion;
}

std::shared_ptr<FolderItem> Application::ExecutableFile() const {
    return std::make_shared<FolderItem>(Runtime::Current().ExecutablePath());
}

void Application::AddMenuHandler(const std::string& itemName, std::function<bool()> handler) {
    // Binding a name that is already bound replaces the earlier handler.
    menuHandlers_[itemName] = std::move(handler);
}

bool Application::RaiseMenuHandler(const std::string& itemName) {
    const auto found = menuHandlers_.find(itemName);
    if (found == menuHandlers_.end()) {
        return false;
    }
    // A copy, so that a handler may rebind its own name while it runs.
    const std::function<bool()> handler = found->second;
    // false is the answer given when the handler fails.
    return DispatchReturning(false, handler);
}

void Application::Quit(int exitCode) {
    Runtime::Current().RequestQuit(exitCode);
}

} // namespace platform

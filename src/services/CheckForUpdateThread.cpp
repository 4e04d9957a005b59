/*
 * Runs the launch-time check on its own thread. Event_Run fetches the version text with a
 * ten-second timeout and lets UpdateCheck judge the reply. Only when that reply announces a newer
 * version does it build the localized notice and post it to the main thread; in every other case
 * it ends quietly.
 */
#include "services/CheckForUpdateThread.h"

#include "core/App.h"
#include "core/VersionText.h"
#include "platform/HTTPSocket.h"
#include "platform/MainThread.h"
#include "platform/System.h"
#include "platform/TextFunctions.h"
#include "services/UpdateCheck.h"
#include "services/WebsiteHost.h"

#include <utility>

namespace {
// Seconds in which nothing arrives before the check gives up.
constexpr int kReplyTimeoutSeconds = 10;
} // namespace

std::string CheckForUpdateThread::NewVersionAvailableMessage(const std::string& language) {
    return platform::System::LocalizedText(
        "CheckForUpdateThread", "NewVersionAvailableMessage",
        "Update notification\r\rA new version of %APPLICATIONNAME% is available online.\rYou can "
        "download it right now from our website.",
        language);
}

void CheckForUpdateThread::Event_Run() {
    const std::string name = app().getName();
    platform::HTTPSocket socket;
    // The program's name goes out as the User-Agent, the same name that builds the address and
    // that the reply must contain.
    socket.SetRequestHeader("User-Agent", name);
    socket.SetYield(true);
    const std::string reply =
        socket.Get(UpdateCheck::versionAddress(websiteHost(), name), kReplyTimeoutSeconds);
    if (!UpdateCheck::announcesNewerVersion(reply, name, versionText(app()))) {
        return;
    }
    // Only the main thread may show a message box.
    std::string notice =
        platform::ReplaceFirst(NewVersionAvailableMessage(""), "%APPLICATIONNAME%", name);
    // The notice is moved into the lambda by value, so it outlives this method's locals.
    platform::MainThread::Post([notice = std::move(notice)] { app().displayMessage(notice); });
}

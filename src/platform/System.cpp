/*
 * Forwards the System and StatusBar calls to the desktop services of the current runtime. Every
 * call raises NilObjectException when no runtime has been started. Only MsgBox checks the calling
 * thread, and only ShowURL and StatusItemWithLength change their arguments on the way.
 */
#include "platform/System.h"

#include "platform/FolderItem.h"
#include "platform/Runtime.h"
#include "platform/ThreadAccessingUIException.h"

#include <utility>

namespace platform::System {
namespace {

DesktopServices& desktop() {
    return Runtime::Current().Desktop();
}

} // namespace

std::optional<ScreenPoint> MousePosition() {
    return desktop().PointerPosition();
}

PointerAccess MousePositionAccess() {
    return desktop().PointerPositionAccess();
}

ScreenSize MainScreenSize() {
    return desktop().MainScreenSize();
}

ScreenPoint MainScreenOrigin() {
    return desktop().MainScreenOrigin();
}

void Beep() {
    desktop().Beep();
}

void MsgBox(const std::string& message) {
    // The check comes before any desktop call, so a call from another thread shows nothing.
    if (!Runtime::Current().IsMainThread()) {
        throw ThreadAccessingUIException("A message box can only be shown on the main thread.");
    }
    desktop().ShowMessage(message);
}

void ShowURL(const std::string& address) {
    const bool hasScheme = address.find("://") != std::string::npos;
    desktop().OpenAddress(hasScheme ? address : "https://" + address);
}

void ActivateApplication() {
    desktop().ActivateApplication();
}

std::string RunScript(const FolderItem& script, const std::vector<std::string>& parameters) {
    // The desktop receives the script's native path as a string.
    return desktop().RunScript(script.NativePath().string(), parameters);
}

std::string TodayLongDate() {
    return desktop().TodayLongDate();
}

std::string LocalizedText(const std::string& context, const std::string& name,
                          const std::string& englishDefault, const std::string& language) {
    return desktop().LocalizedText(context, name, englishDefault, language);
}

} // namespace platform::System

namespace platform::StatusBar {

// The length is ignored; only the handler reaches the desktop.
std::unique_ptr<StatusItem> StatusItemWithLength(double /*length*/,
                                                 StatusItem::MenuHandler handler) {
    // Panels size their items to the text; every item has a variable length.
    return Runtime::Current().Desktop().CreateStatusItem(std::move(handler));
}

} // namespace platform::StatusBar

#pragma once

#include "platform/PointerSource.h"
#include "platform/StatusItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ScreenSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// What the program asks of the desktop. The layer has one implementation on Qt; tests put a
// fake in its place. Positions and sizes are in global screen units, the units of the pointer.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // The pointer's position; nothing while this session gives no way to read it or the way
    // it gives is away. Never waits.
    virtual std::optional<ScreenPoint> PointerPosition() = 0;
    // Whether the pointer can be read in this session, and if not, what the person can do.
    virtual PointerAccess PointerPositionAccess() = 0;
    virtual ScreenSize MainScreenSize() = 0;
    // Where the main screen's top left corner is among all the screens.
    virtual ScreenPoint MainScreenOrigin() = 0;

    // A modal message box with one button; returns once the user has dismissed it.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void Beep() = 0;
    // Opens a full address (scheme included) in the user's browser.
    virtual void OpenAddress(const std::string& address) = 0;
    // Brings the application in front of all others; nothing when it already is.
    virtual void ActivateApplication() = 0;

    // A new item in the status area, or null when the desktop gives none.
    virtual std::unique_ptr<StatusItem> CreateStatusItem(StatusItem::MenuHandler handler) = 0;

    // Runs a script file with the parameters as separate arguments (never through a shell
    // string) and returns what it printed. Raises RuntimeException when the file is missing or
    // cannot be run, the script ends with an error or it runs too long.
    virtual std::string RunScript(const std::string& scriptPath,
                                  const std::vector<std::string>& parameters) = 0;

    // Today's date in the user's locale's long form.
    virtual std::string TodayLongDate() = 0;

    // The translation of a text for the language ("" for the user's own), or the English
    // default when there is none. The context is the class or module that owns the text.
    virtual std::string LocalizedText(const std::string& context, const std::string& name,
                                      const std::string& englishDefault,
                                      const std::string& language) = 0;
};

} // namespace platform

#pragma once

#include "platform/StatusItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct ScreenPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

struct ScreenSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// What the program asks of the desktop. The layer has one implementation on Qt; tests put a
// fake in its place. Positions and sizes are in global screen units, the units of the pointer.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    virtual ScreenPoint PointerPosition() = 0;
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

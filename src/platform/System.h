#pragma once

#include "platform/DesktopServices.h"

#include <optional>
#include <string>
#include <vector>

// The desktop as the program's classes reach it: the pointer, the main screen, the user's
// attention, the browser and the localised texts. Each call goes to the runtime's desktop
// services.
namespace platform {
class FolderItem;
}

namespace platform::System {

// The pointer's position, read once for both coordinates; nothing while it cannot be read.
std::optional<ScreenPoint> MousePosition();
// Whether the pointer can be read in this session, and if not, why.
PointerAccess MousePositionAccess();
ScreenSize MainScreenSize();
ScreenPoint MainScreenOrigin();

void Beep();
// A modal message box. Main thread only: from another thread it raises
// ThreadAccessingUIException and shows nothing.
void MsgBox(const std::string& message);
// Opens an address in the user's browser; one without a scheme is opened over https.
void ShowURL(const std::string& address);
void ActivateApplication();

// Runs the script file with the parameters as separate arguments and returns what it printed.
// Raises RuntimeException when the file is missing, the script fails or runs too long.
std::string RunScript(const FolderItem& script, const std::vector<std::string>& parameters);

// Today's date in the user's locale's long form.
std::string TodayLongDate();

// The text stored under context "." name for the language ("" for the user's own), or the
// English default when no translation has it.
std::string LocalizedText(const std::string& context, const std::string& name,
                          const std::string& englishDefault, const std::string& language);

} // namespace platform::System

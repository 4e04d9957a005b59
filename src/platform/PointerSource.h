#pragma once

#include <cstdint>
#include <optional>

namespace platform {

struct ScreenPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// Whether this session lets the program read the pointer, and when not, what the person can do
// about it.
enum class PointerAccess {
    Readable,
    // A Wayland session that gives no client the global pointer.
    NotInThisSession,
    // GNOME Shell: the program's shell extension is in place, and starts at the next login.
    // Under Wayland the pointer is followed from then on; on X11 it is readable already, and
    // the extension brings the status item to the top bar.
    AfterNextLogin,
    // GNOME Shell on Wayland with the user's shell extensions switched off.
    ShellExtensionsOff,
};

// Where the pointer's global position comes from in this session.
class PointerSource {
public:
    virtual ~PointerSource() = default;

    // The pointer's position in global screen coordinates; nothing while the source cannot
    // tell. Never waits.
    virtual std::optional<ScreenPoint> Position() = 0;
};

} // namespace platform

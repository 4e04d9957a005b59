#pragma once

#include "platform/PointerSource.h"

#include <optional>
#include <string_view>
#include <vector>

// Which pointer source a session gets, decided from what the session is like.
namespace platform {

// A Wayland session, whatever Qt platform the program runs on: under XWayland the pointer
// moves only over X windows.
bool IsWaylandSession(std::string_view sessionType, std::string_view waylandDisplay);

struct PointerSession {
    bool wayland = false;
    // GNOME Shell answers on the session bus, under Wayland or on X11.
    bool gnomeShell = false;
    bool userExtensionsOff = false;
    // The shell runs the program's extension now.
    bool extensionRunning = false;
};

enum class PointerSourceKind { X11, ShellExtension, None };

struct PointerSourcePlan {
    PointerSourceKind source = PointerSourceKind::None;
    PointerAccess access = PointerAccess::NotInThisSession;
    // Put the extension in place for the user and enable it.
    bool installExtension = false;

    friend bool operator==(const PointerSourcePlan&, const PointerSourcePlan&) = default;
};

PointerSourcePlan PlanPointerSource(const PointerSession& session);

// The bundle's extension variant for a shell of that major version: the highest of the
// variants' first versions that is not above it; nothing when every variant is newer.
std::optional<int> ShellExtensionVariant(int shellMajorVersion,
                                         const std::vector<int>& firstVersions);

} // namespace platform

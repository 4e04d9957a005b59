#include "platform/PointerSourceChoice.h"

namespace platform {

bool IsWaylandSession(std::string_view sessionType, std::string_view waylandDisplay) {
    return sessionType == "wayland" || !waylandDisplay.empty();
}

PointerSourcePlan PlanPointerSource(const PointerSession& session) {
    if (!session.wayland) {
        return {PointerSourceKind::X11, PointerAccess::Readable, false};
    }
    if (!session.gnomeShell) {
        return {PointerSourceKind::None, PointerAccess::NotInThisSession, false};
    }
    // The extension's source follows it coming and going, so it is used even where the
    // extension cannot run yet.
    if (session.userExtensionsOff) {
        return {PointerSourceKind::ShellExtension, PointerAccess::ShellExtensionsOff, false};
    }
    if (session.extensionRunning) {
        return {PointerSourceKind::ShellExtension, PointerAccess::Readable, false};
    }
    return {PointerSourceKind::ShellExtension, PointerAccess::AfterNextLogin, true};
}

std::optional<int> ShellExtensionVariant(int shellMajorVersion,
                                         const std::vector<int>& firstVersions) {
    std::optional<int> chosen;
    for (const int first : firstVersions) {
        if (first <= shellMajorVersion && (!chosen || first > *chosen)) {
            chosen = first;
        }
    }
    return chosen;
}

} // namespace platform

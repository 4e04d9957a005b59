#include "platform/PointerSourceChoice.h"

namespace platform {

bool IsWaylandSession(std::string_view sessionType, std::string_view waylandDisplay) {
    return sessionType == "wayland" || !waylandDisplay.empty();
}

PointerSourcePlan PlanPointerSource(const PointerSession& session) {
    if (!session.gnomeShell) {
        return session.wayland
                   ? PointerSourcePlan{PointerSourceKind::None, PointerAccess::NotInThisSession,
                                       false}
                   : PointerSourcePlan{PointerSourceKind::X11, PointerAccess::Readable, false};
    }
    // GNOME Shell on X11 still needs the extension, for the top bar; the pointer comes from X11
    // there. Under Wayland the extension's source follows it coming and going, so it is used
    // even where the extension cannot run yet.
    const PointerSourceKind source =
        session.wayland ? PointerSourceKind::ShellExtension : PointerSourceKind::X11;
    if (session.userExtensionsOff) {
        return {source,
                session.wayland ? PointerAccess::ShellExtensionsOff : PointerAccess::Readable,
                false};
    }
    if (session.extensionRunning) {
        return {source, PointerAccess::Readable, false};
    }
    return {source, PointerAccess::AfterNextLogin, true};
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

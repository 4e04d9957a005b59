/*
 * Finds the visible windows of one program through Xdotool and tells them apart by size or by
 * novelty. Each wait method polls the window list with pollUntil and keeps the last match in a
 * local the condition writes. Each query asks xdotool again, so the results show the windows as
 * they are at that moment.
 */
#include "e2e/support/ProgramWindows.h"

#include "e2e/support/Polling.h"

namespace e2e {

QList<WindowId> ProgramWindows::visibleOfSize(QSize size) {
    QList<WindowId> matching;
    for (const WindowId window : visible()) {
        // A window listed a moment earlier may be gone already; it then has no geometry and is
        // skipped.
        const std::optional<QRect> geometry = xdotool_.windowGeometry(window);
        if (geometry.has_value() && geometry->size() == size) {
            matching.append(window);
        }
    }
    return matching;
}

std::optional<WindowId> ProgramWindows::waitForVisibleOfSize(QSize size,
                                                             std::chrono::milliseconds timeout) {
    std::optional<WindowId> found;
    pollUntil(
        [&] {
            const QList<WindowId> matching = visibleOfSize(size);
            // When several windows share the size, the first one listed is taken.
            found = matching.isEmpty() ? std::nullopt : std::optional(matching.first());
            return found.has_value();
        },
        timeout);
    return found;
}

std::optional<WindowId> ProgramWindows::waitForVisibleOtherThan(const QList<WindowId>& known,
                                                                std::chrono::milliseconds timeout) {
    std::optional<WindowId> found;
    pollUntil(
        [&] {
            // The first window not in known is taken, even when several new ones have appeared.
            for (const WindowId window : visible()) {
                if (!known.contains(window)) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

bool ProgramWindows::waitUntilGone(WindowId window, std::chrono::milliseconds timeout) {
    // The window counts as gone once it is no longer among the visible windows, whether unmapped
    // or destroyed.
    return pollUntil([&] { return !isVisible(window); }, timeout);
}

} // namespace e2e

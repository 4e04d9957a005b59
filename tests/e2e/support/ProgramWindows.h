#pragma once

#include "e2e/support/Xdotool.h"

#include <QList>
#include <QSize>
#include <chrono>
#include <optional>

namespace e2e {

// The windows of one running program that a person can see, for windows that have no title
// to find them by: each is told apart by its size. Menus that drop down are windows too.
class ProgramWindows {
public:
    ProgramWindows(Xdotool& xdotool, qint64 pid) : xdotool_(xdotool), pid_(pid) {}

    QList<WindowId> visible() { return xdotool_.visibleWindowsOf(pid_); }
    bool isVisible(WindowId window) { return visible().contains(window); }
    // Those of exactly that size (frame included: there is no window manager to add one).
    QList<WindowId> visibleOfSize(QSize size);
    // Polls for one of that size; nothing when none has appeared when the time is up.
    std::optional<WindowId> waitForVisibleOfSize(QSize size, std::chrono::milliseconds timeout);
    // Polls for one that is not among the known ones, such as a menu that opens.
    std::optional<WindowId> waitForVisibleOtherThan(const QList<WindowId>& known,
                                                    std::chrono::milliseconds timeout);
    // Whether the window has gone (unmapped or destroyed) when the time is up.
    bool waitUntilGone(WindowId window, std::chrono::milliseconds timeout);

private:
    Xdotool& xdotool_;
    qint64 pid_;
};

} // namespace e2e

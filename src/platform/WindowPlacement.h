#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Where a window may stand so that a person can still reach it, in global screen coordinates.
namespace platform::WindowPlacement {

struct Rect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

struct Point {
    std::int64_t x = 0;
    std::int64_t y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// How much of the frame's title bar must show on one screen for a person to take hold of it:
// this much across, and all of it down.
constexpr std::int64_t kReachableWidth = 100;

// Where the frame's top left corner goes when no screen's available area shows enough of it:
// the least move that puts the whole frame on the nearest screen (its top left part where the
// frame is larger than the screen). Nothing when the frame can be reached where it is, or when
// there is no screen.
std::optional<Point> reachablePosition(const Rect& frame, std::int64_t titleBarHeight,
                                       const std::vector<Rect>& availableAreas);

} // namespace platform::WindowPlacement

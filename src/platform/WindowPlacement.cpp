#include "platform/WindowPlacement.h"

#include <algorithm>

namespace platform::WindowPlacement {
namespace {

std::int64_t right(const Rect& r) {
    return r.left + r.width;
}

std::int64_t bottom(const Rect& r) {
    return r.top + r.height;
}

// The length that two spans share; negative for the gap between them.
std::int64_t overlap(std::int64_t start1, std::int64_t end1, std::int64_t start2,
                     std::int64_t end2) {
    return std::min(end1, end2) - std::max(start1, start2);
}

// How far apart two rectangles are (squared), or, for overlapping ones, how much they share
// (negative), so that smaller is nearer.
std::int64_t remoteness(const Rect& frame, const Rect& area) {
    const std::int64_t across = overlap(frame.left, right(frame), area.left, right(area));
    const std::int64_t down = overlap(frame.top, bottom(frame), area.top, bottom(area));
    if (across > 0 && down > 0) {
        return -across * down;
    }
    const std::int64_t gapAcross = std::max<std::int64_t>(0, -across);
    const std::int64_t gapDown = std::max<std::int64_t>(0, -down);
    return gapAcross * gapAcross + gapDown * gapDown;
}

// The start that puts a span of that length inside the area's span with the least move.
std::int64_t clampedStart(std::int64_t start, std::int64_t length, std::int64_t areaStart,
                          std::int64_t areaLength) {
    if (length >= areaLength) {
        return areaStart;
    }
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

std::optional<Point> reachablePosition(const Rect& frame, std::int64_t titleBarHeight,
                                       const std::vector<Rect>& availableAreas) {
    const Rect* nearest = nullptr;
    // The strip along the frame's top edge where a person takes hold of it.
    const std::int64_t stripHeight =
        std::min(std::max<std::int64_t>(titleBarHeight, 1), frame.height);
    const std::int64_t needAcross = std::min(kReachableWidth, frame.width);
    for (const Rect& area : availableAreas) {
        const std::int64_t across = overlap(frame.left, right(frame), area.left, right(area));
        const bool stripWithinDown =
            frame.top >= area.top && frame.top + stripHeight <= bottom(area);
        if (across >= needAcross && stripWithinDown) {
            return std::nullopt;
        }
        if (nearest == nullptr || remoteness(frame, area) < remoteness(frame, *nearest)) {
            nearest = &area;
        }
    }
    if (nearest == nullptr) {
        return std::nullopt;
    }
    return Point{clampedStart(frame.left, frame.width, nearest->left, nearest->width),
                 clampedStart(frame.top, frame.height, nearest->top, nearest->height)};
}

} // namespace platform::WindowPlacement

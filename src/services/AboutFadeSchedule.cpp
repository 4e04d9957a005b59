/*
 * Pure step functions for the About window's fades and its centring. The caller keeps the position
 * from one tick to the next.
 */
#include "services/AboutFadeSchedule.h"

namespace AboutFadeSchedule {
namespace {
constexpr std::int64_t kStep = 10;
constexpr std::int64_t kOpaque = 100;
constexpr double kPercent = 100.0;
} // namespace

Tick fadeIn(std::int64_t position) {
    if (position <= kOpaque) {
        // Starting from 0, the ticks set 0.0, 0.1, up to 1.0. The next tick sees 110 and ends the
        // fade with the position set back to 100.
        return {static_cast<double>(position) / kPercent, position + kStep, false};
    }
    return {std::nullopt, kOpaque, true};
}

Tick fadeOut(std::int64_t position) {
    if (position >= 0) {
        // Starting from 100, the ticks set 1.0 down to 0.0. The next tick sees -10 and ends the
        // fade, keeping -10.
        return {static_cast<double>(position) / kPercent, position - kStep, false};
    }
    return {std::nullopt, position, true};
}

Origin centred(std::int64_t screenWidth, std::int64_t screenHeight, std::int64_t width,
               std::int64_t height) {
    // The halves truncate toward zero, so a window larger than the screen gets a negative origin.
    return {(screenWidth - width) / 2, (screenHeight - height) / 2};
}

} // namespace AboutFadeSchedule

#pragma once

#include <cstdint>
#include <optional>

// The About window's fades, one timer tick at a time. The fade position is in percent; the
// window's opacity is only ever set to position / 100.
namespace AboutFadeSchedule {

struct Tick {
    // The opacity this tick sets, if any.
    std::optional<double> opacity;
    // The position after the tick.
    std::int64_t position = 0;
    // Whether this tick ends the fade (it then sets no opacity).
    bool finished = false;
};

// Up to and including 100 the fade-in goes on; the tick after it ends it at 100 for the hold.
Tick fadeIn(std::int64_t position);
// Down to and including 0 the fade-out goes on; the tick after it ends it.
Tick fadeOut(std::int64_t position);

struct Origin {
    std::int64_t left = 0;
    std::int64_t top = 0;
};

// Where a window of that size stands centred on a screen of that size (truncated halves).
Origin centred(std::int64_t screenWidth, std::int64_t screenHeight, std::int64_t width,
               std::int64_t height);

} // namespace AboutFadeSchedule

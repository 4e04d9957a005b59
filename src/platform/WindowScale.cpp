#include "platform/WindowScale.h"

#include <algorithm>
#include <cmath>

namespace platform::WindowScale {

double smallestFitting(const std::vector<Fit>& fits) {
    double scale = 1.0;
    for (const Fit& fit : fits) {
        if (fit.room > 0) {
            scale = std::max(scale, static_cast<double>(fit.needed) / fit.room);
        }
    }
    return scale;
}

int scaled(int length, double scale) {
    // Rounded to the nearest pixel: a room times the factor for its need rounds to the need.
    return static_cast<int>(std::lround(length * scale));
}

} // namespace platform::WindowScale

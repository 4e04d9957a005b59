#include "platform/WindowScale.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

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

double largestWithin(int tableWidth, int tableHeight, int roomWidth, int roomHeight) {
    double scale = std::numeric_limits<double>::infinity();
    for (const auto& [table, room] :
         {std::pair(tableWidth, roomWidth), std::pair(tableHeight, roomHeight)}) {
        if (table > 0) {
            scale = std::min(scale, static_cast<double>(room) / table);
        }
    }
    return std::max(scale, 1.0);
}

int scaled(int length, double scale) {
    // Rounded to the nearest pixel: a room times the factor for its need rounds to the need.
    return static_cast<int>(std::lround(length * scale));
}

} // namespace platform::WindowScale

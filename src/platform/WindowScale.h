#pragma once

#include <vector>

// A window's tables give positions and sizes for a 12-point system font. At the desktop's own
// font a window is drawn at one scale, the same in both directions, so that the tables'
// proportions stay and every text fits its control.
namespace platform::WindowScale {

// What a control's text needs, in pixels, against the room its table gives it, in one
// direction.
struct Fit {
    int needed = 0;
    int room = 0;
};

// The smallest factor, never below 1, at which each need fits its room times the factor.
// A need without room (an empty table size) has no bearing.
double smallestFitting(const std::vector<Fit>& fits);

// The largest factor, never below 1, at which lengths of the table stay within the room's, in
// each direction; a table length of 0 has no bearing.
double largestWithin(int tableWidth, int tableHeight, int roomWidth, int roomHeight);

// A table length at that scale, in pixels.
int scaled(int length, double scale);

} // namespace platform::WindowScale

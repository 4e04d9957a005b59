#pragma once

#include <cstdint>

// The arithmetic of one odometer step.
namespace OdometerStep {

// The physical length of a pointer movement, in centimetres or inches: the straight line
// between the two samples, each axis scaled by its per-unit length. Lengths beyond the range
// of double give the largest double.
double stepLength(std::int64_t deltaX, std::int64_t deltaY, double perUnitWidth,
                  double perUnitHeight);

// The running total with the step added; it stops at the largest double instead of becoming
// infinite.
double addedToTotal(double total, double stepLength);

// Only a movement longer than this refreshes the status item's title.
bool refreshesTitle(double stepLength);

// The physical length of one screen unit; 0 when the screen reports no size along that axis,
// so that the running total stays finite.
double perUnitLength(double centimetersOrInches, std::int64_t screenUnits);

} // namespace OdometerStep

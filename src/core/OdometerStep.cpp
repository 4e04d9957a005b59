#include "core/OdometerStep.h"

#include <cmath>
#include <limits>

namespace OdometerStep {

namespace {

constexpr double kTitleRefreshThreshold = 0.01;
constexpr double kLargestLength = std::numeric_limits<double>::max();

// A length too large for a double counts as the largest one.
double finiteLength(double length) {
    return std::isinf(length) ? std::copysign(kLargestLength, length) : length;
}

} // namespace

double stepLength(std::int64_t deltaX, std::int64_t deltaY, double perUnitWidth,
                  double perUnitHeight) {
    const double width = static_cast<double>(deltaX) * perUnitWidth;
    const double height = static_cast<double>(deltaY) * perUnitHeight;
    // hypot squares nothing, so huge per-unit lengths give a huge step, never infinity.
    return finiteLength(std::hypot(width, height));
}

double addedToTotal(double total, double stepLength) {
    return finiteLength(stepLength + total);
}

bool refreshesTitle(double stepLength) {
    return stepLength > kTitleRefreshThreshold;
}

double perUnitLength(double centimetersOrInches, std::int64_t screenUnits) {
    if (screenUnits <= 0) {
        return 0.0;
    }
    return centimetersOrInches / static_cast<double>(screenUnits);
}

} // namespace OdometerStep

#include "core/OdometerStep.h"

#include <cmath>

namespace OdometerStep {

namespace {
constexpr double kTitleRefreshThreshold = 0.01;
} // namespace

double stepLength(std::int64_t deltaX, std::int64_t deltaY, double perUnitWidth,
                  double perUnitHeight) {
    const double width = static_cast<double>(deltaX) * perUnitWidth;
    const double height = static_cast<double>(deltaY) * perUnitHeight;
    return std::sqrt(std::pow(width, 2) + std::pow(height, 2));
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

/*
 * Turns the stored total of centimetres or inches into status text in metres or feet.
 */
#include "core/DistanceText.h"

#include "platform/TextFunctions.h"

std::string distanceText(double totalCentimetersOrInches, bool areMeters,
                         const std::string& unitTemplate) {
    constexpr double kCentimetersPerMeter = 100.0;
    constexpr double kInchesPerFoot = 12.0;
    // For example, 12345 centimetres gives 123.45, and "%METERS% meters" becomes "123.45 meters".
    const double total =
        totalCentimetersOrInches / (areMeters ? kCentimetersPerMeter : kInchesPerFoot);
    return platform::ReplaceFirst(unitTemplate, areMeters ? "%METERS%" : "%FEET%",
                                  platform::FormatNumber(total, "#.00"));
}

#pragma once

#include <string>

// The running total as text: metres (total / 100) in place of the first "%METERS%" of a
// metric template, or feet (total / 12) in place of the first "%FEET%" of an imperial one,
// always with two decimals.
std::string distanceText(double totalCentimetersOrInches, bool areMeters,
                         const std::string& unitTemplate);

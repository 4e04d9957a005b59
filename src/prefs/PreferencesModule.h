#pragma once

#include <cstdint>
#include <string>

// The preference values, shared by the whole program and used on the main thread only.
namespace PreferencesModule {

extern std::int64_t mainWindowLeft_;
extern std::int64_t mainWindowTop_;
extern bool areMeters_;
extern std::int64_t centimetersOrInchesWidth_;
extern std::int64_t centimetersOrInchesHeight_;
// The running total, in the unit of the screen dimensions in force while it grew.
extern double distance_;
extern std::string resetDay_;
extern bool checkForUpdate_;
extern bool resetPreferences_;

} // namespace PreferencesModule

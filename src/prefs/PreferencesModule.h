#pragma once

#include <cstdint>
#include <string>

// The preference values, shared by the whole program and used on the main thread only, and
// the preferences file that keeps them between runs.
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

// Reads the preferences file, giving each missing or empty value its default, and sets the
// application's per-unit lengths and last pointer position.
void loadPreferences();
// Writes the whole file anew, or deletes it while resetPreferences_ is set; a missing
// configuration folder is made first. A check that fails is shown in a message box.
void savePreferences();
// The same save when the program quits: nothing may be shown then, so whatever goes wrong,
// a failed check included, is told on standard error and goes no further.
void savePreferencesAtQuit() noexcept;

} // namespace PreferencesModule

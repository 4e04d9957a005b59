#include "prefs/PreferencesModule.h"

namespace PreferencesModule {

std::int64_t mainWindowLeft_ = 0;
std::int64_t mainWindowTop_ = 0;
bool areMeters_ = false;
std::int64_t centimetersOrInchesWidth_ = 0;
std::int64_t centimetersOrInchesHeight_ = 0;
double distance_ = 0.0;
std::string resetDay_;
bool checkForUpdate_ = false;
bool resetPreferences_ = false;

} // namespace PreferencesModule

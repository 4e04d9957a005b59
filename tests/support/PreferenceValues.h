#pragma once

#include "prefs/CommonPreferencesModule.h"
#include "prefs/PreferencesModule.h"

// Puts the preference values and the key-value map back as a run starts with them (zero, False,
// the empty text, no map), so that no test sees what an earlier one in the same process left.
inline void resetPreferenceValues() {
    CommonPreferencesModule::dictionary_.reset();
    PreferencesModule::mainWindowLeft_ = 0;
    PreferencesModule::mainWindowTop_ = 0;
    PreferencesModule::areMeters_ = false;
    PreferencesModule::centimetersOrInchesWidth_ = 0;
    PreferencesModule::centimetersOrInchesHeight_ = 0;
    PreferencesModule::distance_ = 0.0;
    PreferencesModule::resetDay_.clear();
    PreferencesModule::checkForUpdate_ = false;
    PreferencesModule::resetPreferences_ = false;
}

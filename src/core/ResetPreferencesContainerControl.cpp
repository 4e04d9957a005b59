/*
 * Mirrors one check box into PreferencesModule::resetPreferences_. Open copies the flag into the
 * box when the window first opens, and Action copies the box's value back whenever it changes. The
 * panel takes its size from the shared option-panel layout, and its box is created in
 * CreateControls.
 */
#include "core/ResetPreferencesContainerControl.h"

#include "core/OptionPanelLayout.h"
#include "platform/CheckBox.h"
#include "platform/System.h"
#include "prefs/PreferencesModule.h"

platform::CheckBox& ResetPreferencesContainerControl::ResetCheckBox() const {
    return Controls().Named<platform::CheckBox>("ResetCheckBox");
}

void ResetPreferencesContainerControl::ResetCheckBox_Action(platform::CheckBox& box) {
    // A check box raises Action on every change of value, so the flag follows each tick and each
    // untick.
    PreferencesModule::resetPreferences_ = box.Value();
}

void ResetPreferencesContainerControl::ResetCheckBox_Open(platform::CheckBox& box) {
    box.SetValue(PreferencesModule::resetPreferences_);
}

std::string ResetPreferencesContainerControl::ResetCheckBoxCaption(const std::string& language) {
    return platform::System::LocalizedText("ResetPreferencesContainerControl",
                                           "ResetCheckBoxCaption",
                                           "Reset the preferences at next launch.", language);
}

void ResetPreferencesContainerControl::Layout() {
    OptionPanelLayout::applyPanelLayout(*this);
}

void ResetPreferencesContainerControl::CreateControls() {
    CreateControls0();
}

void ResetPreferencesContainerControl::CreateControls0() {
    platform::CheckBox& box =
        OptionPanelLayout::addCheckBox(*this, "ResetCheckBox", ResetCheckBoxCaption(""));
    // The handlers keep a reference to the box. It stays valid because the panel holds the box in
    // its control list.
    box.SetActionHandler([this, &box] { ResetCheckBox_Action(box); });
    box.SetOpenHandler([this, &box] { ResetCheckBox_Open(box); });
}

/*
 * Binds one check box to PreferencesModule::checkForUpdate_ in both directions: opening the box
 * copies the setting into it, and each click copies the box back. CreateControls0 builds the box
 * through OptionPanelLayout with the caption in the empty-string language and hooks both handlers.
 * Layout leaves placement to the shared panel layout.
 */
#include "services/CheckForUpdateContainerControl.h"

#include "core/OptionPanelLayout.h"
#include "platform/CheckBox.h"
#include "platform/System.h"
#include "prefs/PreferencesModule.h"

platform::CheckBox& CheckForUpdateContainerControl::CheckCheckBox() const {
    // This name must stay the same as the one CreateControls0 passes to addCheckBox.
    return Controls().Named<platform::CheckBox>("CheckCheckBox");
}

void CheckForUpdateContainerControl::CheckCheckBox_Open(platform::CheckBox& box) {
    box.SetValue(PreferencesModule::checkForUpdate_);
}

void CheckForUpdateContainerControl::CheckCheckBox_Action(platform::CheckBox& box) {
    PreferencesModule::checkForUpdate_ = box.Value();
}

std::string CheckForUpdateContainerControl::CheckCheckBoxCaption(const std::string& language) {
    return platform::System::LocalizedText("CheckForUpdateContainerControl", "CheckCheckBoxCaption",
                                           "Automatically check for update at launch.", language);
}

void CheckForUpdateContainerControl::Layout() {
    OptionPanelLayout::applyPanelLayout(*this);
}

void CheckForUpdateContainerControl::CreateControls() {
    CreateControls0();
}

void CheckForUpdateContainerControl::CreateControls0() {
    platform::CheckBox& box =
        OptionPanelLayout::addCheckBox(*this, "CheckCheckBox", CheckCheckBoxCaption(""));
    box.SetOpenHandler([this, &box] { CheckCheckBox_Open(box); });
    box.SetActionHandler([this, &box] { CheckCheckBox_Action(box); });
}

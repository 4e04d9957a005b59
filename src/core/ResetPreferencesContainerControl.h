#pragma once

#include "platform/ContainerControl.h"

#include <string>

namespace platform {
class CheckBox;
}

// The settings window's option to start from the defaults: while its box is ticked, saving the
// preferences deletes the file instead.
class ResetPreferencesContainerControl : public platform::ContainerControl {
public:
    platform::CheckBox& ResetCheckBox() const;
    void ResetCheckBox_Action(platform::CheckBox& box);
    void ResetCheckBox_Open(platform::CheckBox& box);

    static std::string ResetCheckBoxCaption(const std::string& language);

protected:
    void Layout() override;
    void CreateControls() override;

private:
    void CreateControls0();
};

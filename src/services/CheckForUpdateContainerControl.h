#pragma once

#include "platform/ContainerControl.h"

#include <string>

namespace platform {
class CheckBox;
}

// The settings window's switch for the update check at launch. A click changes the setting at
// once; it reaches the file with the next save and the check with the next launch.
class CheckForUpdateContainerControl : public platform::ContainerControl {
public:
    platform::CheckBox& CheckCheckBox() const;
    void CheckCheckBox_Open(platform::CheckBox& box);
    void CheckCheckBox_Action(platform::CheckBox& box);

    static std::string CheckCheckBoxCaption(const std::string& language);

protected:
    void Layout() override;
    void CreateControls() override;

private:
    void CreateControls0();
};

#pragma once

#include "platform/ContainerControl.h"

#include <optional>
#include <string>

namespace platform {
class CheckBox;
}

// The settings window's switch for starting the program at login. It keeps no state of its
// own: it asks the login items whenever it needs to know, and after a change asks again to tell
// the user whether the change took effect.
class AddToLoginItemsContainerControl : public platform::ContainerControl {
public:
    // True only while the box is being set from the login items, so that its Action ignores it.
    bool isOpening_ = false;

    platform::CheckBox& AddCheckBox() const;
    void AddCheckBox_Open(platform::CheckBox& box);
    void AddCheckBox_Action(platform::CheckBox& box);

    static std::string AddCheckBoxCaption(const std::string& language);
    static std::string AddedToLoginItemsMessage(const std::string& language);
    static std::string NotAddedToLoginItemsMessage(const std::string& language);
    static std::string NotRemovedFromLoginItemsMessage(const std::string& language);
    static std::string RemovedFromLoginItemsMessage(const std::string& language);

protected:
    void Layout() override;
    void CreateControls() override;

private:
    void CreateControls0();
    bool isInLoginItems();
    // Whether the bundle is among the login items; nothing when they could not be listed.
    std::optional<bool> loginItemsState();
    void addToLoginItems();
    void removeFromLoginItems();
};

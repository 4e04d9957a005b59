/*
 * Option panel with one check box that mirrors whether the application's bundle appears among the
 * login items. When the box opens, its value comes from the login-items listing script. Toggling
 * it runs the add or remove script, checks the listing again and tells the user the outcome, with
 * the application's name put into the message. isOpening_ keeps the value set while opening from
 * being taken as the user's toggle.
 */
#include "services/AddToLoginItemsContainerControl.h"

#include "core/App.h"
#include "core/OptionPanelLayout.h"
#include "platform/Bundle.h"
#include "platform/CheckBox.h"
#include "platform/FolderItem.h"
#include "platform/NonNull.h"
#include "platform/System.h"
#include "platform/TextFunctions.h"
#include "services/LoginItemScripts.h"

namespace {

constexpr const char* kContext = "AddToLoginItemsContainerControl";

// The bundle folder as the file system names it.
std::string bundlePath() {
    // The bundle folder is derived from the path of the running executable.
    const std::filesystem::path executable = platform::NonNull(app().ExecutableFile()).NativePath();
    return platform::NonNull(platform::Bundle::Folder(executable)).NativePath().string();
}

void tellUser(const std::string& message) {
    // Only the first %APPLICATIONNAME% is replaced; each message below contains it exactly once.
    app().displayMessage(platform::ReplaceFirst(message, "%APPLICATIONNAME%", app().getName()));
}

} // namespace

platform::CheckBox& AddToLoginItemsContainerControl::AddCheckBox() const {
    return Controls().Named<platform::CheckBox>("AddCheckBox");
}

void AddToLoginItemsContainerControl::AddCheckBox_Open(platform::CheckBox& box) {
    // If SetValue fires the action handler, the flag makes that handler return without running any
    // script.
    isOpening_ = true;
    box.SetValue(isInLoginItems());
    isOpening_ = false;
}

void AddToLoginItemsContainerControl::AddCheckBox_Action(platform::CheckBox& box) {
    if (isOpening_) {
        return;
    }
    const bool wanted = box.Value();
    // When the box already matches the listing, no script runs and no message is shown.
    if (isInLoginItems() == wanted) {
        return;
    }
    if (wanted) {
        addToLoginItems();
        // Success is judged by listing the login items again after the add script, not by any
        // result from the script itself.
        tellUser(isInLoginItems() ? AddedToLoginItemsMessage("") : NotAddedToLoginItemsMessage(""));
    } else {
        // Removal goes by the application's name, while presence is checked by the bundle path.
        removeFromLoginItems();
        // A listing that failed cannot show the entry gone.
        tellUser(loginItemsState().value_or(true) ? NotRemovedFromLoginItemsMessage("")
                                                  : RemovedFromLoginItemsMessage(""));
    }
}

std::string AddToLoginItemsContainerControl::AddCheckBoxCaption(const std::string& language) {
    return platform::System::LocalizedText(
        kContext, "AddCheckBoxCaption",
        "Add to the Login Items to launch automatically at startup.", language);
}

std::string AddToLoginItemsContainerControl::AddedToLoginItemsMessage(const std::string& language) {
    return platform::System::LocalizedText(
        kContext, "AddedToLoginItemsMessage",
        "%APPLICATIONNAME% was added to the Login Items so that it will be automatically "
        "launched each time you turn your Macintosh on.",
        language);
}

std::string
AddToLoginItemsContainerControl::NotAddedToLoginItemsMessage(const std::string& language) {
    return platform::System::LocalizedText(
        kContext, "NotAddedToLoginItemsMessage",
        "%APPLICATIONNAME% could not be added to the Login Items. You must add it manually if "
        "you want it to be automatically launched each time you turn your Macintosh on.",
        language);
}

std::string
AddToLoginItemsContainerControl::NotRemovedFromLoginItemsMessage(const std::string& language) {
    return platform::System::LocalizedText(
        kContext, "NotRemovedFromLoginItemsMessage",
        "%APPLICATIONNAME% could not be removed from the Login Items. You must remove it "
        "manually if you don't want it to be automatically launched each time you turn your "
        "Macintosh on.",
        language);
}

std::string
AddToLoginItemsContainerControl::RemovedFromLoginItemsMessage(const std::string& language) {
    return platform::System::LocalizedText(
        kContext, "RemovedFromLoginItemsMessage",
        "%APPLICATIONNAME% was removed from the Login Items so that it won't be automatically "
        "launched each time you turn your Macintosh on.",
        language);
}

void AddToLoginItemsContainerControl::Layout() {
    OptionPanelLayout::applyPanelLayout(*this);
}

void AddToLoginItemsContainerControl::CreateControls() {
    CreateControls0();
}

void AddToLoginItemsContainerControl::CreateControls0() {
    platform::CheckBox& box =
        OptionPanelLayout::addCheckBox(*this, "AddCheckBox", AddCheckBoxCaption(""));
    box.SetOpenHandler([this, &box] { AddCheckBox_Open(box); });
    box.SetActionHandler([this, &box] { AddCheckBox_Action(box); });
}

bool AddToLoginItemsContainerControl::isInLoginItems() {
    // A listing that failed finds no login item, as an empty one does.
    return loginItemsState().value_or(false);
}

std::optional<bool> AddToLoginItemsContainerControl::loginItemsState() {
    // The script is called with no arguments; a nullopt result means the listing failed.
    const std::optional<std::string> paths = getPathsOfLoginItemsScript({});
    if (!paths.has_value()) {
        return std::nullopt;
    }
    // The bundle's place is worked out after the script has run.
    return paths->find(bundlePath()) != std::string::npos;
}

void AddToLoginItemsContainerControl::addToLoginItems() {
    addPathToLoginItemsScript({bundlePath()});
}

void AddToLoginItemsContainerControl::removeFromLoginItems() {
    removeNameFromLoginItemsScript({app().getName()});
}

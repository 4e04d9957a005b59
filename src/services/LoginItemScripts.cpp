#include "services/LoginItemScripts.h"

#include "core/App.h"
#include "platform/FolderItem.h"
#include "platform/NonNull.h"
#include "platform/System.h"

#include <memory>

namespace {

// <bundle>/Contents/Resources/<name>, from where the executable is now.
std::shared_ptr<platform::FolderItem> scriptFile(const std::string& name) {
    const auto executableFolder = platform::NonNull(app().ExecutableFile()).Parent();
    const auto contentsFolder = platform::NonNull(executableFolder).Parent();
    const auto resourcesFolder = platform::NonNull(contentsFolder).Child("Resources");
    return platform::NonNull(resourcesFolder).Child(name);
}

std::string runScript(const std::string& name, const std::vector<std::string>& parameters) {
    return platform::System::RunScript(platform::NonNull(scriptFile(name)), parameters);
}

} // namespace

std::string getPathsOfLoginItemsScript(const std::vector<std::string>& parameters) {
    return runScript("GetPathsOfLoginItemsScript.scpt", parameters);
}

void addPathToLoginItemsScript(const std::vector<std::string>& parameters) {
    runScript("AddPathToLoginItemsScript.scpt", parameters);
}

void removeNameFromLoginItemsScript(const std::vector<std::string>& parameters) {
    runScript("RemoveNameFromLoginItemsScript.scpt", parameters);
}

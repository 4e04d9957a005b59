#include "services/LoginItemScripts.h"

#include "platform/FolderItem.h"
#include "platform/Runtime.h"
#include "platform/System.h"

namespace {

std::string runScript(const std::string& name, const std::vector<std::string>& parameters) {
    const platform::FolderItem script(platform::Runtime::Current().ResourcesFolder() / name);
    return platform::System::RunScript(script, parameters);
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

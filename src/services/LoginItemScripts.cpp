#include "services/LoginItemScripts.h"

#include "platform/Bundle.h"
#include "platform/FolderItem.h"
#include "platform/Runtime.h"
#include "platform/RuntimeException.h"
#include "platform/System.h"

#include <iostream>

namespace {

// A script that fails or runs too long is taken as one that changed nothing and printed
// nothing: the panel's second check then tells the person what holds. Why it failed goes to
// stderr.
std::optional<std::string> runScript(const std::string& name,
                                     const std::vector<std::string>& parameters) {
    const platform::FolderItem script(
        platform::Bundle::ResourcesFolder(platform::Runtime::Current().ExecutablePath()) / name);
    try {
        return platform::System::RunScript(script, parameters);
    } catch (const platform::RuntimeException& error) {
        std::cerr << "Login items: " << error.Message() << std::endl;
        return std::nullopt;
    }
}

} // namespace

std::optional<std::string> getPathsOfLoginItemsScript(const std::vector<std::string>& parameters) {
    return runScript("GetPathsOfLoginItemsScript.scpt", parameters);
}

void addPathToLoginItemsScript(const std::vector<std::string>& parameters) {
    runScript("AddPathToLoginItemsScript.scpt", parameters);
}

void removeNameFromLoginItemsScript(const std::vector<std::string>& parameters) {
    runScript("RemoveNameFromLoginItemsScript.scpt", parameters);
}

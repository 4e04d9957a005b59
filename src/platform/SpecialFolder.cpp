/*
 * Finds the XDG configuration folder from the environment and hands it out as a FolderItem only
 * when it is an existing directory.
 */
#include "platform/SpecialFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace platform::SpecialFolder {
namespace {

std::filesystem::path configurationFolder() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // An unset or relative XDG_CONFIG_HOME falls back to HOME; an empty value is not absolute
    // either.
    if (configHome != nullptr && std::filesystem::path(configHome).is_absolute()) {
        return configHome;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        // With no usable HOME, the empty path tells Preferences there is no folder.
        return {};
    }
    return std::filesystem::path(home) / ".config";
}

} // namespace

std::shared_ptr<FolderItem> Preferences() {
    const std::filesystem::path folder = configurationFolder();
    // The error_code overload turns a failed check into false instead of an exception.
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
        return nullptr;
    }
    return std::make_shared<FolderItem>(folder);
}

} // namespace platform::SpecialFolder

#pragma once

#include "platform/FolderItem.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// The application bundle as its executable lies in it: <bundle>/Contents/MacOS/<executable>,
// with the resources in <bundle>/Contents/Resources. Each place is worked out from the
// executable's path at every call; nothing is kept.
namespace platform::Bundle {

// The bundle folder, three levels above the executable (its folder, the contents folder, the
// bundle folder); null when the executable lies too near the root for one.
std::shared_ptr<FolderItem> Folder(const std::filesystem::path& executable);

// The application's name: the bundle folder's name without its first ".app", the rest as it
// is. Nothing when there is no bundle folder.
std::optional<std::string> ApplicationName(const std::filesystem::path& executable);

// The folder "Resources" beside the executable's folder, in the contents folder.
std::filesystem::path ResourcesFolder(const std::filesystem::path& executable);

} // namespace platform::Bundle

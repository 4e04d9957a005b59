#pragma once

#include "platform/FolderItem.h"

#include <memory>

namespace platform::SpecialFolder {

// The user's folder for preference files: the XDG configuration folder ($XDG_CONFIG_HOME when
// it names an absolute path, else ~/.config). Null when that folder does not exist.
std::shared_ptr<FolderItem> Preferences();

} // namespace platform::SpecialFolder

#pragma once

#include "platform/FolderItem.h"

#include <memory>

namespace platform::SpecialFolder {

// What to do when the folder is missing.
enum class WhenMissing {
    GiveNull,
    // Each missing folder on its path is made with mode 0700, as the XDG base directory rules
    // ask; folders that exist are left as they are.
    Create,
};

// The user's folder for preference files: the XDG configuration folder ($XDG_CONFIG_HOME when
// it names an absolute path, else ~/.config). Null when that folder does not exist (and, when
// asked to create it, cannot be made).
std::shared_ptr<FolderItem> Preferences(WhenMissing whenMissing = WhenMissing::GiveNull);

} // namespace platform::SpecialFolder

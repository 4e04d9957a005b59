/*
 * Finds the user's configuration folder by the XDG rules and, when asked, makes it along with any
 * missing folders above it, each new one readable only by the user. Preferences resolves the path
 * and checks whether it is already a folder. Depending on WhenMissing, a missing folder then gives
 * null, or the chain is built from the outermost missing folder inward before a FolderItem is
 * handed back.
 */
#include "platform/SpecialFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace platform::SpecialFolder {
namespace {

// A relative or empty XDG_CONFIG_HOME is passed over, as the XDG rules ask. An unset or empty HOME
// gives the empty path, which Preferences reads as no folder. Example: with HOME=/home/a and no
// XDG_CONFIG_HOME, the result is /home/a/.config.
std::filesystem::path configurationFolder() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome != nullptr && std::filesystem::path(configHome).is_absolute()) {
        return configHome;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        return {};
    }
    return std::filesystem::path(home) / ".config";
}

// Uses the error_code overload, so a path that cannot be examined counts as no folder instead of
// throwing.
bool isFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Makes one folder with mode 0700 whatever the umask; one that appeared meanwhile will do.
bool makePrivateFolder(const std::filesystem::path& path) {
    if (::mkdir(path.c_str(), S_IRWXU) != 0) {
        return errno == EEXIST && isFolder(path);
    }
    return ::chmod(path.c_str(), S_IRWXU) == 0;
}

// Makes the folder and every missing folder above it, outermost first.
bool makeWithMissingParents(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> missing;
    // Walks upward until it reaches a folder that exists. With only /home/a present,
    // /home/a/.config is the one path collected. Reaching the root with nothing existing fails at
    // once.
    for (std::filesystem::path path = folder.lexically_normal(); !isFolder(path);
         path = path.parent_path()) {
        if (!path.has_relative_path()) {
            return false;
        }
        if (path.filename().empty()) {
            continue; // a trailing "/"
        }
        missing.push_back(path);
    }
    // Goes in reverse, so each parent exists before its child is made.
    for (auto path = missing.rbegin(); path != missing.rend(); ++path) {
        if (!makePrivateFolder(*path)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::shared_ptr<FolderItem> Preferences(WhenMissing whenMissing) {
    const std::filesystem::path folder = configurationFolder();
    if (folder.empty()) {
        return nullptr;
    }
    // With GiveNull only an existing folder counts. Otherwise a failure to make the folder gives
    // null as well.
    if (!isFolder(folder) &&
        (whenMissing == WhenMissing::GiveNull || !makeWithMissingParents(folder))) {
        return nullptr;
    }
    return std::make_shared<FolderItem>(folder);
}

} // namespace platform::SpecialFolder

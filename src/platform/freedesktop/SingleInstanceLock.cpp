/*
 * Takes an exclusive, non-blocking flock on a per-application lock file and keeps the descriptor
 * open while the object lives. The constructor ends in one of four states: no file given (nothing
 * held and no problem), the lock held (descriptor_ open), the lock held by another process
 * (heldElsewhere_), or a problem message with the descriptor closed. LockFileFor builds the path
 * from the bundle's application name and the folder that lockFolder picks.
 */
#include "platform/freedesktop/SingleInstanceLock.h"

#include "platform/Bundle.h"
#include "platform/FolderItem.h"
#include "platform/SpecialFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::optional<std::filesystem::path> lockFolder() {
    const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
    // A relative value is ignored: "run/user" falls through to the configuration folder.
    if (runtimeFolder != nullptr && std::filesystem::path(runtimeFolder).is_absolute()) {
        return std::filesystem::path(runtimeFolder);
    }
    // A fresh account may have no configuration folder yet: made as the preferences' save
    // would make it.
    const std::shared_ptr<FolderItem> configuration =
        SpecialFolder::Preferences(SpecialFolder::WhenMissing::Create);
    if (configuration == nullptr) {
        return std::nullopt;
    }
    return configuration->NativePath();
}

std::string describe(const std::filesystem::path& lockFile, const char* what, int error) {
    return "The single-instance lock " + lockFile.string() + " could not be " + what + ": " +
           std::strerror(error);
}

} // namespace

SingleInstanceLock::SingleInstanceLock(const std::optional<std::filesystem::path>& lockFile) {
    if (!lockFile.has_value()) {
        return;
    }
    // Without blocking: a FIFO put at the path would otherwise hold the start-up for good.
    descriptor_ =
        ::open(lockFile->c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (descriptor_ < 0) {
        problem_ = describe(*lockFile, "opened", errno);
        return;
    }
    struct stat status {};
    // Rejects anything the open reached that is not a regular file, such as a FIFO, a device or a
    // folder.
    if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        problem_ = "The single-instance lock " + lockFile->string() + " is not a regular file";
        ::close(descriptor_);
        descriptor_ = -1;
        return;
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting for the
    // other instance.
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
        return;
    }
    const int error = errno;
    // Only EWOULDBLOCK means another holder; any other error becomes the Problem text. Either way
    // the descriptor is closed, so the destructor has nothing to close.
    if (error == EWOULDBLOCK) {
        heldElsewhere_ = true;
    } else {
        problem_ = describe(*lockFile, "taken", error);
    }
    ::close(descriptor_);
    descriptor_ = -1;
}

SingleInstanceLock::~SingleInstanceLock() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

std::optional<std::filesystem::path>
SingleInstanceLock::LockFileFor(const std::filesystem::path& executable) {
    const std::optional<std::string> name = Bundle::ApplicationName(executable);
    const std::optional<std::filesystem::path> folder = lockFolder();
    // lockFolder has already run by now, so the configuration folder may be made even when the
    // name is missing.
    if (!name.has_value() || !folder.has_value()) {
        return std::nullopt;
    }
    // The name "Viewer" in "/run/user/1000" gives "/run/user/1000/Viewer.lock".
    return *folder / (*name + ".lock");
}

} // namespace platform

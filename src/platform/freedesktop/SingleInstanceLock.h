#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// One running instance per user and application name: an flock on <folder>/<name>.lock, held
// while this object lives. The kernel lets it go when the process ends, however it ends, so a
// crashed instance never blocks the next. The file is opened close-on-exec, so that no script
// the program runs inherits the lock.
class SingleInstanceLock {
public:
    // Tries to take the lock on the file; nothing to take when there is no file to lock.
    explicit SingleInstanceLock(const std::optional<std::filesystem::path>& lockFile);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // Another process holds the lock: this launch is a second instance.
    bool HeldElsewhere() const { return heldElsewhere_; }
    // Why the lock could not be taken when neither this process nor another holds it (a folder
    // that cannot be written, or something other than a regular file at the path, say); empty
    // otherwise.
    const std::string& Problem() const { return problem_; }

    // The lock file of the application whose executable this is: <bundle>/Contents/MacOS/<file>,
    // named after the bundle folder without its first ".app". It lies in $XDG_RUNTIME_DIR when
    // that is an absolute path, else in the configuration folder, which is made (mode 0700)
    // when missing. Nothing when the executable lies in no bundle, or no such folder can be had.
    static std::optional<std::filesystem::path>
    LockFileFor(const std::filesystem::path& executable);

private:
    int descriptor_ = -1;
    bool heldElsewhere_ = false;
    std::string problem_;
};

} // namespace platform

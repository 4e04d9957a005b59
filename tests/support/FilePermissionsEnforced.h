#pragma once

#include <linux/capability.h>
#include <stdexcept>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, this thread meets file and folder permissions as an ordinary user does, even
// when the tests run as root: root's overrides of read, write and search permissions and of
// file ownership are taken out of the thread's effective capabilities, and put back at the end.
// Without them a folder of mode 0500 refuses new entries to root too.
class FilePermissionsEnforced {
public:
    FilePermissionsEnforced() {
        if (syscall(SYS_capget, &header_, saved_) != 0) {
            throw std::runtime_error("capget failed");
        }
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            lowered[capability / 32].effective &= ~(1U << (capability % 32));
        }
        if (syscall(SYS_capset, &header_, lowered) != 0) {
            throw std::runtime_error("capset failed");
        }
    }
    ~FilePermissionsEnforced() { syscall(SYS_capset, &header_, saved_); }
    FilePermissionsEnforced(const FilePermissionsEnforced&) = delete;
    FilePermissionsEnforced& operator=(const FilePermissionsEnforced&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

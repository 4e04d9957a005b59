/*
 * Creates the folder with mkdtemp in the constructor, which throws if that fails. For ConfigHome
 * it records any earlier XDG_CONFIG_HOME so that the destructor can put it back, or unset it,
 * before removing the folder.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

// A fresh folder that is removed with everything in it when the test ends. As the
// configuration home it also stands in XDG_CONFIG_HOME for that time.
class TemporaryFolder {
public:
    enum class UseAs { Plain, ConfigHome };

    explicit TemporaryFolder(UseAs use = UseAs::Plain) {
        std::string pattern = (std::filesystem::temp_directory_path() / "odometer-test-XXXXXX");
        // mkdtemp fills in the XXXXXX of pattern in place, which is why its writable buffer is
        // passed.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        path_ = pattern;
        if (use == UseAs::ConfigHome) {
            if (const char* previous = std::getenv("XDG_CONFIG_HOME")) {
                previousConfigHome_ = previous;
            }
            setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
            ownsConfigHome_ = true;
        }
    }

    ~TemporaryFolder() {
        if (ownsConfigHome_) {
            if (previousConfigHome_) {
                setenv("XDG_CONFIG_HOME", previousConfigHome_->c_str(), 1);
            } else {
                unsetenv("XDG_CONFIG_HOME");
            }
        }
        std::error_code ignored;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }

    // Copying is refused so that only one object removes the folder and restores the variable.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::optional<std::string> previousConfigHome_;
    bool ownsConfigHome_ = false;
};

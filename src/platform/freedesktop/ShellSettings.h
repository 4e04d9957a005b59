#pragma once

#include <memory>
#include <string>

namespace platform {

// GNOME Shell's own settings (the org.gnome.shell schema), read and written through GSettings,
// so that the shell sees a change as one of its own.
class ShellSettings {
public:
    // Nothing when the shell's schema is not installed.
    static std::unique_ptr<ShellSettings> Open();
    ~ShellSettings();
    ShellSettings(const ShellSettings&) = delete;
    ShellSettings& operator=(const ShellSettings&) = delete;

    // The user has switched off every extension of their own.
    bool UserExtensionsOff() const;
    // Lists the extension among the enabled ones (and takes it off the disabled ones), leaving
    // every other entry as it is, and waits until that is stored. False when it cannot be.
    bool EnableExtension(const std::string& uuid);

private:
    struct Settings;
    explicit ShellSettings(std::unique_ptr<Settings> settings);

    std::unique_ptr<Settings> settings_;
};

} // namespace platform

#pragma once

#include <QString>

namespace platform {

// Puts the bundle's GNOME Shell extension in the user's extensions folder
// ($XDG_DATA_HOME/gnome-shell/extensions/<uuid>, ~/.local/share by default), where the shell
// finds it when it starts. The bundle keeps one variant per module style under
// gnome-shell-extension/<first shell version that loads it>/.
class ShellExtensionInstaller {
public:
    ShellExtensionInstaller(const QString& resourcesFolder, QString uuid);

    // The variant for the shell's version, copied unless the user's copy is that variant
    // already, its metadata listing that version beside the variant's own; a copy of another
    // variant, another version of the program or for another shell is replaced, and nothing is
    // seen half-written. False when the bundle has no variant for that shell or the copy failed.
    bool Install(int shellMajorVersion) const;

    // The user's folder for the extension.
    QString InstalledFolder() const;

private:
    QString variantsFolder_;
    QString uuid_;
};

} // namespace platform

#pragma once

#include <QDBusConnection>
#include <QString>
#include <optional>

namespace platform {

// GNOME Shell as it answers on the session bus (org.gnome.Shell).
class GnomeShell {
public:
    explicit GnomeShell(QDBusConnection connection) : connection_(std::move(connection)) {}

    // The running shell's major version; nothing when no GNOME Shell answers.
    std::optional<int> MajorVersion() const;
    // Whether the shell runs the extension now.
    bool RunsExtension(const QString& uuid) const;

private:
    QDBusConnection connection_;
};

} // namespace platform

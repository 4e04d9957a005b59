#pragma once

#include <QDBusConnection>
#include <QString>

namespace e2e {

// Moves a GNOME session's pointer as an input device does, through mutter's remote-desktop
// service (org.gnome.Mutter.RemoteDesktop): one session, created and started on the test's
// connection, which it must keep, and stopped when this goes. Moves are relative; the shell
// keeps the pointer on the screen. Throws std::runtime_error when a call fails.
class RemoteDesktopPointer {
public:
    explicit RemoteDesktopPointer(QDBusConnection connection);
    ~RemoteDesktopPointer();
    RemoteDesktopPointer(const RemoteDesktopPointer&) = delete;
    RemoteDesktopPointer& operator=(const RemoteDesktopPointer&) = delete;

    void moveBy(double dx, double dy);

private:
    QDBusConnection connection_;
    QString session_;
};

} // namespace e2e

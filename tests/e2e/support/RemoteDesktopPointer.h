#pragma once

#include "e2e/support/GnomeShellSession.h"

#include <QDBusConnection>
#include <QPoint>
#include <QSize>
#include <QString>

namespace e2e {

// Moves a GNOME session's pointer and presses its button as an input device does, through
// mutter's remote-desktop service (org.gnome.Mutter.RemoteDesktop): one session, created and
// started on the test's connection, which it must keep, and stopped when this goes. Moves are
// relative; the shell keeps the pointer on the screen, whose size this is told. While it lives,
// the shell's top bar shows that the screen is shared, which moves the items at its left: make
// it before reading where they are. Throws std::runtime_error when a call fails.
class RemoteDesktopPointer {
public:
    explicit RemoteDesktopPointer(QDBusConnection connection,
                                  QSize screen = QSize(GnomeShellSession::kScreenWidth,
                                                       GnomeShellSession::kScreenHeight));
    ~RemoteDesktopPointer();
    RemoteDesktopPointer(const RemoteDesktopPointer&) = delete;
    RemoteDesktopPointer& operator=(const RemoteDesktopPointer&) = delete;

    void moveBy(double dx, double dy);
    // Puts the pointer on that point of the screen, by way of the screen's bottom right corner,
    // wherever it was: the top left one is the shell's hot corner, which opens or closes the
    // overview (as does a move to (0, 0) itself).
    void moveTo(QPoint position);
    // Presses the left button where the pointer is and lets it go.
    void click();

private:
    void setLeftButton(bool pressed);

    QDBusConnection connection_;
    QSize screen_;
    QString session_;
};

} // namespace e2e

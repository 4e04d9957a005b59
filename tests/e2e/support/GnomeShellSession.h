#pragma once

#include "e2e/support/DebianChroot.h"
#include "e2e/support/HungForkReaper.h"
#include "e2e/support/ProgramEnvironment.h"
#include "e2e/support/SessionBus.h"
#include "e2e/support/XvfbSession.h"

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <optional>

namespace e2e {

class PrivateHome;

// One login to GNOME for a test: on Wayland, a headless GNOME Shell (gnome-shell --headless
// --wayland --no-x11 with one 1280 × 800 virtual monitor); on X11, GNOME Shell as the window
// manager and compositor of a private 1280 × 800 Xvfb (gnome-shell --x11, drawn with Mesa's
// software GLX). Either has a session bus of its own, on which settings (dconf) and
// accessibility are started as a desktop does, a second private bus in place of the system bus
// (the shell asks logind there), and a runtime folder of its own. The shell is this machine's,
// or that of a Debian chroot (a newer GNOME): then it runs inside, while the buses, their
// services (dconf, accessibility), the home and the runtime folder stay on this machine under
// /tmp, which the chroot shares, and programs of the session run inside too (launchCommand). A
// child that the shell forked and that hangs before it starts its program is ended, so that the
// shell does not hang with it (see HungForkReaper). The home is the test's and outlives the login,
// so that a test can log out (destroy this) and in again (make another). Everything it started ends
// when it goes. It is made once the shell has finished starting and takes input. Throws
// std::runtime_error when the shell does not come up.
class GnomeShellSession {
public:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 800;

    // X11OnXvfb needs a shell that still has an X11 session: GNOME 48 and before (this
    // machine's, not Debian unstable's).
    enum class Display { Wayland, X11OnXvfb };

    // Which shell, on which display.
    struct Desktop {
        Display display = Display::Wayland;
        // The chroot whose shell runs, which must outlive the session; null: this machine's.
        const DebianChroot* chroot = nullptr;
    };

    // A GSettings value written before the shell starts, as a user's earlier sessions left it.
    struct Setting {
        QString schema;
        QString key;
        QString value; // in GVariant text form, such as "true" or "['a@b']"
    };

    // Whether GNOME Shell is installed here at all.
    static bool isInstalled();

    // This machine's shell on Wayland.
    explicit GnomeShellSession(const PrivateHome& home, const QList<Setting>& settings = {});
    GnomeShellSession(const PrivateHome& home, const QList<Setting>& settings,
                      const Desktop& desktop,
                      std::chrono::milliseconds startTimeout = std::chrono::seconds(30));
    ~GnomeShellSession();
    GnomeShellSession(const GnomeShellSession&) = delete;
    GnomeShellSession& operator=(const GnomeShellSession&) = delete;

    const SessionBus& bus() const { return sessionBus_; }
    // The environment of a program started in this session: the home, the buses, the runtime
    // folder and the display (WAYLAND_DISPLAY or DISPLAY), with XDG_SESSION_TYPE and
    // XDG_CURRENT_DESKTOP as GNOME sets them, and Qt on the same platform (wayland or xcb).
    ProgramEnvironment programEnvironment() const;
    // The X display (such as ":3") of an X11 session, for xdotool; empty on Wayland.
    QString x11Display() const;
    // What to start so that the program runs in this session beside its shell: inside the
    // chroot whose shell it is, else on this machine as it is. Its environment is
    // programEnvironment().
    LaunchCommand launchCommand(const QString& program, const QStringList& arguments = {}) const;
    // A GSettings value as the session holds it (GVariant text), or nothing when it cannot be
    // read.
    std::optional<QString> setting(const QString& schema, const QString& key) const;
    // What the shell says of an extension: its state (1: running), nothing when it knows none.
    std::optional<int> extensionState(const QString& uuid) const;
    // Switches an extension the shell knows off or on, as the Extensions app does.
    bool setExtensionEnabled(const QString& uuid, bool enabled) const;
    // What the shell wrote so far, for failure messages.
    QString log() const;

private:
    // The session without its display and buses: what the buses' services run in.
    static ProgramEnvironment sessionEnvironment(const PrivateHome& home,
                                                 const QString& runtimeFolder);
    void shareDisplayWithServices() const;
    // The services that run inside the desktop's chroot, by the commands that start them there.
    static QMap<QString, QStringList> chrootServices(const Desktop& desktop);
    // That with the buses: what the shell and the settings tool run in.
    ProgramEnvironment environment() const;
    std::optional<QString> runSettingsTool(const QStringList& arguments) const;
    std::optional<QString> waylandDisplay() const;
    bool hasFinishedStarting() const;
    // Whether the shell's display is there for programs to connect to.
    bool displayIsOpen() const;
    [[noreturn]] void failToStart(const QString& reason);
    void stop();
    // Ends what is left of the session: the processes whose environment names its runtime
    // folder, which only what this session started has (the buses' services, the shell's
    // helpers that left its process group).
    void endProcessesOfTheSession() const;

    const PrivateHome& home_;
    const Desktop desktop_;
    QTemporaryDir runtimeFolder_;
    SessionBus sessionBus_;
    SessionBus systemBus_;
    std::optional<XvfbSession> xvfb_; // the X11 session's server, which outlives the shell
    QProcess shell_;
    std::optional<HungForkReaper> hungChildren_;
};

} // namespace e2e

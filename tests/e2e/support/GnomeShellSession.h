#pragma once

#include "e2e/support/HungForkReaper.h"
#include "e2e/support/ProgramEnvironment.h"
#include "e2e/support/SessionBus.h"

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <optional>

namespace e2e {

class PrivateHome;

// One login to GNOME on Wayland for a test: a headless GNOME Shell (gnome-shell --headless
// --wayland --no-x11 with one 1280 × 800 virtual monitor) with a session bus of its own, on
// which settings (dconf) and accessibility are started as a desktop does, a second private bus
// in place of the system bus, and a runtime folder of its own. A child that the shell forked and
// that hangs before it starts its program is ended, so that the shell does not hang with it (see
// HungForkReaper). The home is the test's and outlives the login, so that a test can log out
// (destroy this) and in again (make another). Everything it started ends when it goes. It is
// made once the shell has finished starting and takes input. Throws std::runtime_error when the
// shell does not come up.
class GnomeShellSession {
public:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 800;

    // A GSettings value written before the shell starts, as a user's earlier sessions left it.
    struct Setting {
        QString schema;
        QString key;
        QString value; // in GVariant text form, such as "true" or "['a@b']"
    };

    // Whether GNOME Shell is installed here at all.
    static bool isInstalled();

    GnomeShellSession(const PrivateHome& home, const QList<Setting>& settings = {},
                      std::chrono::milliseconds startTimeout = std::chrono::seconds(30));
    ~GnomeShellSession();
    GnomeShellSession(const GnomeShellSession&) = delete;
    GnomeShellSession& operator=(const GnomeShellSession&) = delete;

    const SessionBus& bus() const { return sessionBus_; }
    // The environment of a program started in this session: the home, the buses, the runtime
    // folder and the Wayland display, with XDG_SESSION_TYPE and XDG_CURRENT_DESKTOP as GNOME
    // sets them, and Qt on Wayland.
    ProgramEnvironment programEnvironment() const;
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
    // That with the buses: what the shell and the settings tool run in.
    ProgramEnvironment environment() const;
    std::optional<QString> runSettingsTool(const QStringList& arguments) const;
    std::optional<QString> waylandDisplay() const;
    bool hasFinishedStarting() const;
    [[noreturn]] void failToStart(const QString& reason);
    void stop();
    // Ends what is left of the session: the processes whose environment names its runtime
    // folder, which only what this session started has (the buses' services, the shell's
    // helpers that left its process group).
    void endProcessesOfTheSession() const;

    const PrivateHome& home_;
    QTemporaryDir runtimeFolder_;
    SessionBus sessionBus_;
    SessionBus systemBus_;
    QProcess shell_;
    std::optional<HungForkReaper> hungChildren_;
};

} // namespace e2e

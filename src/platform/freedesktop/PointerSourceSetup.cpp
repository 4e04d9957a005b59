/*
 * Picks how the program reads the pointer in a Linux session. It gathers facts about the session
 * (Wayland or not, whether GNOME Shell answers, its settings and the program's extension), hands
 * them to PlanPointerSource, then builds the source that the plan names. When the plan asks for
 * the shell extension, the extension is installed and enabled here, and a failure lowers the
 * access that is reported.
 */
#include "platform/freedesktop/PointerSourceSetup.h"

#include "BuildSettings.h"
#include "platform/PointerSourceChoice.h"
#include "platform/freedesktop/GnomeShell.h"
#include "platform/freedesktop/ShellExtensionInstaller.h"
#include "platform/freedesktop/ShellExtensionPointerSource.h"
#include "platform/freedesktop/ShellSettings.h"
#include "platform/freedesktop/X11PointerSource.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QString>
#include <QtGlobal>

namespace platform {
namespace {

constexpr QLatin1String kExtensionUuid(build_settings::kShellExtensionUuid);

// What GNOME Shell is like for the program: the shell's version and settings, and whether it
// runs the program's extension.
struct ShellSession {
    std::optional<int> majorVersion;
    std::unique_ptr<ShellSettings> settings;
};

ShellSession shellSession(const QDBusConnection& bus, PointerSession& session) {
    ShellSession shell;
    // Without a session bus no shell is probed, and the session's GNOME fields keep whatever
    // values PointerSession starts with.
    if (!bus.isConnected()) {
        return shell;
    }
    const GnomeShell gnomeShell(bus);
    shell.majorVersion = gnomeShell.MajorVersion();
    if (shell.majorVersion) {
        shell.settings = ShellSettings::Open();
    }
    // The session counts as GNOME Shell only when the shell answered with a version and its
    // settings could be opened; the two later questions are asked only then.
    session.gnomeShell = shell.majorVersion && shell.settings;
    if (session.gnomeShell) {
        session.userExtensionsOff = shell.settings->UserExtensionsOff();
        session.extensionRunning = gnomeShell.RunsExtension(kExtensionUuid);
    }
    return shell;
}

} // namespace

ChosenPointerSource ChoosePointerSource(const std::filesystem::path& resourcesFolder) {
    PointerSession session;
    session.wayland = IsWaylandSession(qgetenv("XDG_SESSION_TYPE").toStdString(),
                                       qgetenv("WAYLAND_DISPLAY").toStdString());
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // The shell's version and settings are kept past planning because installing the extension
    // needs them.
    ShellSession shell = shellSession(bus, session);
    const PointerSourcePlan plan = PlanPointerSource(session);

    ChosenPointerSource chosen;
    chosen.access = plan.access;
    switch (plan.source) {
    case PointerSourceKind::X11:
        chosen.source = std::make_unique<X11PointerSource>();
        break;
    case PointerSourceKind::ShellExtension:
        chosen.source = std::make_unique<ShellExtensionPointerSource>(
            bus, QString::fromLatin1(build_settings::kShellExtensionBusName),
            QString::fromLatin1(build_settings::kShellExtensionObjectPath));
        break;
    case PointerSourceKind::None:
        break;
    }
    // Reads the version and the settings unchecked, so the plan must ask for an install only where
    // both were found.
    if (plan.installExtension) {
        const ShellExtensionInstaller installer(QString::fromStdString(resourcesFolder.string()),
                                                kExtensionUuid);
        // Enabling is tried only once the files are installed.
        const bool inPlace =
            installer.Install(*shell.majorVersion) &&
            shell.settings->EnableExtension(std::string(build_settings::kShellExtensionUuid));
        if (!inPlace) {
            // Nothing the person can do in this session, then.
            chosen.access =
                session.wayland ? PointerAccess::NotInThisSession : PointerAccess::Readable;
        }
    }
    return chosen;
}

} // namespace platform

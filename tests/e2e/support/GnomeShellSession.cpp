/*
 * Runs GNOME Shell for a test, either on Xvfb under X11 or headless on Wayland, with private
 * session and system buses and a runtime folder of its own, optionally inside a Debian chroot. The
 * constructor writes the settings, starts the shell in a new process group with its output in a
 * log, and then waits against one deadline. It waits for the display and the shell's bus names,
 * pushes the display variables to the session bus, then waits for the log to report that start-up
 * has finished. Stopping ends the shell, its group and every process whose environment names the
 * runtime folder.
 */
#include "e2e/support/GnomeShellSession.h"

#include "e2e/support/Polling.h"
#include "e2e/support/PrivateHome.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QVariantMap>
#include <csignal>
#include <stdexcept>
#include <sys/types.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace e2e {
namespace {

const QString kShellService = QStringLiteral("org.gnome.Shell");
const QString kShellPath = QStringLiteral("/org/gnome/Shell");
const QString kExtensionsInterface = QStringLiteral("org.gnome.Shell.Extensions");
const QString kLogFile = QStringLiteral("gnome-shell.log");
// Mutter's input service, which the tests move the pointer through.
const QString kRemoteDesktopService = QStringLiteral("org.gnome.Mutter.RemoteDesktop");

// Calls one Extensions method with the uuid as its only argument, waiting up to five seconds; the
// caller inspects the reply, whether it is an error or not.
QDBusMessage callShell(const SessionBus& bus, const QString& method, const QString& uuid) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kShellService, kShellPath, kExtensionsInterface, method);
    call << uuid;
    return bus.connection().call(call, QDBus::Block, 5000);
}

} // namespace

// Without a chroot, the bus is given no extra services. With one, each portal service file in the
// chroot gives a bus name from its Name= line and a command from its Exec= line, split on
// whitespace, to run inside the chroot. Example: Name=org.freedesktop.portal.Desktop with
// Exec=/usr/libexec/xdg-desktop-portal maps that name to the chroot's run command ending in --
// /usr/libexec/xdg-desktop-portal. Unreadable files, or files lacking either line, are skipped.
QMap<QString, QStringList> GnomeShellSession::chrootServices(const Desktop& desktop) {
    QMap<QString, QStringList> services;
    if (desktop.chroot == nullptr) {
        return services;
    }
    // A GNOME desktop has its portals, which the newest Qt asks for the desktop's settings:
    // the chroot's own, started inside it.
    const QDir installed(desktop.chroot->root() + QStringLiteral("/usr/share/dbus-1/services"));
    const QStringList portals =
        installed.entryList({QStringLiteral("org.freedesktop.portal.*.service"),
                             QStringLiteral("org.freedesktop.impl.portal.*.service")},
                            QDir::Files);
    for (const QString& portal : portals) {
        QFile file(installed.filePath(portal));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        QString name;
        QStringList command;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("Name=")) {
                name = QString::fromUtf8(line.mid(5)).trimmed();
            } else if (line.startsWith("Exec=")) {
                command = QString::fromUtf8(line.mid(5)).simplified().split(QLatin1Char(' '));
            }
        }
        if (!name.isEmpty() && !command.isEmpty()) {
            const LaunchCommand inside = desktop.chroot->command(command.takeFirst(), command);
            services.insert(name, QStringList{inside.program} + inside.arguments);
        }
    }
    return services;
}

bool GnomeShellSession::isInstalled() {
    return !QStandardPaths::findExecutable(QStringLiteral("gnome-shell")).isEmpty();
}

GnomeShellSession::GnomeShellSession(const PrivateHome& home, const QList<Setting>& settings)
    : GnomeShellSession(home, settings, Desktop{}) {}

// sessionBus_ and systemBus_ are built from runtimeFolder_.path(), so runtimeFolder_ must come
// before them in member order. They take their variables from the static sessionEnvironment, since
// environment() needs the buses themselves.
GnomeShellSession::GnomeShellSession(const PrivateHome& home, const QList<Setting>& settings,
                                     const Desktop& desktop, std::chrono::milliseconds startTimeout)
    : home_(home), desktop_(desktop),
      runtimeFolder_(QDir::tempPath() + QStringLiteral("/e2e-gnome-XXXXXX")),
      // Settings (dconf) and accessibility start on demand, as on a desktop's session bus.
      sessionBus_(QStringList{QStringLiteral("ca.desrt.dconf"), QStringLiteral("org.a11y.Bus")},
                  sessionEnvironment(home, runtimeFolder_.path()).variables(),
                  chrootServices(desktop)),
      systemBus_(QStringList(), sessionEnvironment(home, runtimeFolder_.path()).variables()) {
    if (!runtimeFolder_.isValid()) {
        throw std::runtime_error("The session's runtime folder could not be created.");
    }
    // Written through the session bus's dconf before the shell starts, so the shell reads them at
    // start-up; the first failure throws.
    for (const Setting& setting : settings) {
        if (!runSettingsTool({QStringLiteral("set"), setting.schema, setting.key, setting.value})) {
            throw std::runtime_error(QStringLiteral("The setting %1 %2 could not be written.")
                                         .arg(setting.schema, setting.key)
                                         .toStdString());
        }
    }

    // One deadline covers the start, the wait for the display and bus names, and the wait for
    // start-up to finish.
    const QDeadlineTimer deadline(startTimeout);
    QStringList arguments{QStringLiteral("--x11")};
    // On Xvfb the X server starts first and the shell runs on it; otherwise the arguments are
    // replaced by a headless Wayland session with one virtual monitor of kScreenWidth by
    // kScreenHeight.
    if (desktop_.display == Display::X11OnXvfb) {
        xvfb_.emplace(QSize(kScreenWidth, kScreenHeight));
    } else {
        arguments = QStringList{QStringLiteral("--headless"), QStringLiteral("--wayland"),
                                QStringLiteral("--no-x11"), QStringLiteral("--virtual-monitor"),
                                QStringLiteral("%1x%2").arg(kScreenWidth).arg(kScreenHeight)};
    }
    // xvfb_ must already be set here, because environment() adds DISPLAY only when xvfb_ exists.
    shell_.setProcessEnvironment(environment().variables());
    shell_.setWorkingDirectory(home_.path());
    shell_.setProcessChannelMode(QProcess::MergedChannels);
    shell_.setStandardOutputFile(runtimeFolder_.filePath(kLogFile));
    shell_.setStandardInputFile(QProcess::nullDevice());
    // A group of its own, so that whatever it starts ends with it.
    shell_.setChildProcessModifier([] { ::setsid(); });
    const LaunchCommand command = launchCommand(QStringLiteral("gnome-shell"), arguments);
    shell_.start(command.program, command.arguments);
    if (!shell_.waitForStarted(static_cast<int>(deadline.remainingTime()))) {
        failToStart(shell_.errorString());
    }
    hungChildren_.emplace(static_cast<pid_t>(shell_.processId()));
    // The condition also holds once the shell exits, so a crash ends the wait early; the checks
    // after it tell an exit apart from a timeout.
    const bool up = pollUntil(
        [this] {
            return shell_.state() != QProcess::Running ||
                   (displayIsOpen() && sessionBus_.isOwned(kShellService) &&
                    sessionBus_.isOwned(kRemoteDesktopService));
        },
        std::chrono::milliseconds(deadline.remainingTime()));
    if (shell_.state() != QProcess::Running) {
        failToStart(QStringLiteral("it ended"));
    }
    if (!up) {
        failToStart(QStringLiteral("it did not take its bus names and open its display in time"));
    }
    // Runs only once the display is open, because on Wayland the socket's name is read from the
    // runtime folder.
    shareDisplayWithServices();
    // Until its start-up animation is over, a pane of the shell covers the screen and takes
    // every click; the shell logs when it is gone.
    const bool started =
        pollUntil([this] { return shell_.state() != QProcess::Running || hasFinishedStarting(); },
                  std::chrono::milliseconds(deadline.remainingTime()));
    if (shell_.state() != QProcess::Running) {
        failToStart(QStringLiteral("it ended"));
    }
    if (!started) {
        failToStart(QStringLiteral("it did not finish starting in time"));
    }
}

GnomeShellSession::~GnomeShellSession() {
    stop();
}

// Static, so that it can be used in the initializer list. Unsetting DISPLAY, QT_QPA_PLATFORM and
// the session bus address keeps them out until the session sets its own. The private
// XDG_RUNTIME_DIR is where the Wayland socket appears, and it is also what
// endProcessesOfTheSession searches for.
ProgramEnvironment GnomeShellSession::sessionEnvironment(const PrivateHome& home,
                                                         const QString& runtimeFolder) {
    ProgramEnvironment environment(home, QString());
    environment.unset(QStringLiteral("DISPLAY"));
    environment.unset(QStringLiteral("QT_QPA_PLATFORM"));
    environment.unset(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.set(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    return environment;
}

ProgramEnvironment GnomeShellSession::environment() const {
    ProgramEnvironment environment = sessionEnvironment(home_, runtimeFolder_.path());
    environment.setSessionBusAddress(sessionBus_.address());
    environment.set(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), systemBus_.address());
    if (xvfb_) {
        environment.set(QStringLiteral("DISPLAY"), xvfb_->display());
    }
    return environment;
}

// On Wayland, WAYLAND_DISPLAY is the socket's name (wayland-0 when the folder holds wayland-0 and
// wayland-0.lock), or empty before the shell has made one.
ProgramEnvironment GnomeShellSession::programEnvironment() const {
    ProgramEnvironment environment = this->environment();
    const bool onX11 = desktop_.display == Display::X11OnXvfb;
    if (!onX11) {
        environment.set(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay().value_or(QString()));
    }
    environment.set(QStringLiteral("XDG_SESSION_TYPE"),
                    onX11 ? QStringLiteral("x11") : QStringLiteral("wayland"));
    environment.set(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    environment.set(QStringLiteral("QT_QPA_PLATFORM"),
                    onX11 ? QStringLiteral("xcb") : QStringLiteral("wayland"));
    return environment;
}

void GnomeShellSession::shareDisplayWithServices() const {
    // As GNOME's session manager does once the shell is up, so that the services the bus
    // starts from then on (the portals) reach the display.
    const ProgramEnvironment program = programEnvironment();
    QMap<QString, QString> variables;
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP"}) {
        // Only variables with a value are sent, so X11 leaves out WAYLAND_DISPLAY and Wayland
        // leaves out DISPLAY.
        const QString value = program.variables().value(QLatin1String(name));
        if (!value.isEmpty()) {
            variables.insert(QLatin1String(name), value);
        }
    }
    // The map is registered so that it marshals as the string dictionary that
    // UpdateActivationEnvironment takes; the reply is not checked.
    qDBusRegisterMetaType<QMap<QString, QString>>(); // a{ss}
    QDBusMessage update = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
    update << QVariant::fromValue(variables);
    sessionBus_.connection().call(update, QDBus::Block, 5000);
}

QString GnomeShellSession::x11Display() const {
    return xvfb_ ? xvfb_->display() : QString();
}

LaunchCommand GnomeShellSession::launchCommand(const QString& program,
                                               const QStringList& arguments) const {
    return desktop_.chroot != nullptr ? desktop_.chroot->command(program, arguments)
                                      : LaunchCommand{program, arguments};
}

std::optional<QString> GnomeShellSession::setting(const QString& schema, const QString& key) const {
    return runSettingsTool({QStringLiteral("get"), schema, key});
}

// The state entry of the answered dictionary is returned as a number; an error, an empty reply or
// a missing state gives nullopt.
std::optional<int> GnomeShellSession::extensionState(const QString& uuid) const {
    const QDBusMessage reply = callShell(sessionBus_, QStringLiteral("GetExtensionInfo"), uuid);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    const QVariant state =
        qdbus_cast<QVariantMap>(reply.arguments().constFirst()).value(QStringLiteral("state"));
    return state.isValid() ? std::optional(state.toInt()) : std::nullopt;
}

bool GnomeShellSession::setExtensionEnabled(const QString& uuid, bool enabled) const {
    const QDBusMessage reply = callShell(
        sessionBus_,
        enabled ? QStringLiteral("EnableExtension") : QStringLiteral("DisableExtension"), uuid);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().constFirst().toBool();
}

// Only the last 4000 bytes are kept, followed by a note when hungChildren_ reports ended children.
QString GnomeShellSession::log() const {
    QFile file(runtimeFolder_.filePath(kLogFile));
    QString logged = file.open(QIODevice::ReadOnly)
                         ? QString::fromLocal8Bit(file.readAll().right(4000))
                         : QString();
    if (hungChildren_ && hungChildren_->ended() > 0) {
        logged +=
            QStringLiteral("\n(%1 hung child of the shell ended)").arg(hungChildren_->ended());
    }
    return logged;
}

bool GnomeShellSession::hasFinishedStarting() const {
    QFile file(runtimeFolder_.filePath(kLogFile));
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("GNOME Shell started at");
}

// Runs in environment(), so gsettings reaches the session's bus. After ten seconds, a crash or a
// nonzero exit, the tool is killed and nullopt is returned.
std::optional<QString> GnomeShellSession::runSettingsTool(const QStringList& arguments) const {
    QProcess tool;
    tool.setProcessEnvironment(environment().variables());
    tool.setStandardInputFile(QProcess::nullDevice());
    tool.start(QStringLiteral("gsettings"), arguments);
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        tool.kill();
        tool.waitForFinished(1000);
        return std::nullopt;
    }
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// QDir::System is needed to list sockets; the lock file beside each socket is skipped, and the
// first remaining entry is returned.
std::optional<QString> GnomeShellSession::waylandDisplay() const {
    const QStringList sockets =
        QDir(runtimeFolder_.path()).entryList({QStringLiteral("wayland-*")}, QDir::System);
    for (const QString& socket : sockets) {
        if (!socket.endsWith(QStringLiteral(".lock"))) {
            return socket;
        }
    }
    return std::nullopt;
}

bool GnomeShellSession::displayIsOpen() const {
    // Xvfb was up before the shell started.
    return xvfb_.has_value() || waylandDisplay().has_value();
}

// The log is read before stop(), because stop() resets hungChildren_ and the note on ended
// children would be lost.
void GnomeShellSession::failToStart(const QString& reason) {
    const QString logged = log();
    stop();
    throw std::runtime_error(
        QStringLiteral("GNOME Shell did not start: %1\n%2").arg(reason, logged).toStdString());
}

// This may run twice, from failToStart and then from the destructor. The second time, the shell is
// not running and processId() is 0, so only the sweep runs again.
void GnomeShellSession::stop() {
    hungChildren_.reset();
    // Read before the shell ends, because processId() is 0 afterwards; after setsid() it is also
    // the group's id.
    const qint64 group = shell_.processId();
    if (shell_.state() != QProcess::NotRunning) {
        shell_.terminate();
        if (!shell_.waitForFinished(10000)) {
            shell_.kill();
            shell_.waitForFinished(5000);
        }
    }
    // kill with -0 would reach the test's own group, so a shell that never started is skipped.
    if (group > 0) {
        ::kill(-static_cast<pid_t>(group), SIGKILL);
    }
    // Processes outside the shell's group, such as those the session's buses start, are found by
    // their environment instead.
    endProcessesOfTheSession();
}

// Matches every process but this one whose environment holds XDG_RUNTIME_DIR equal to the
// session's folder. Entries are compared whole, so a path that merely begins the same does not
// match, and unreadable environments are passed over. Matches get SIGTERM, then up to three
// seconds to end, then SIGKILL.
void GnomeShellSession::endProcessesOfTheSession() const {
    const QByteArray marker = "XDG_RUNTIME_DIR=" + runtimeFolder_.path().toUtf8();
    const auto processes = [&marker] {
        QList<pid_t> found;
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString& entry : entries) {
            bool isNumber = false;
            const pid_t pid = static_cast<pid_t>(entry.toInt(&isNumber));
            QFile environment(QStringLiteral("/proc/%1/environ").arg(entry));
            if (isNumber && pid != ::getpid() && environment.open(QIODevice::ReadOnly) &&
                environment.readAll().split('\0').contains(marker)) {
                found.append(pid);
            }
        }
        return found;
    };
    for (const pid_t pid : processes()) {
        ::kill(pid, SIGTERM);
    }
    if (!pollUntil([&] { return processes().isEmpty(); }, 3s)) {
        for (const pid_t pid : processes()) {
            ::kill(pid, SIGKILL);
        }
    }
}

} // namespace e2e

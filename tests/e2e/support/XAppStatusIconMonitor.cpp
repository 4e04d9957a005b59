/*
 * Runs libxapp's monitor script under the system Python on the test's bus and rebuilds, from its
 * JSON reports, the icons it sees now. The constructor finds the monitor's bus name by prefix and
 * owning process id. iconsOf replays all of standard output on each call, so its answer reflects
 * every report so far, and waitForIconOf polls it.
 */
#include "e2e/support/XAppStatusIconMonitor.h"

#include "e2e/support/Polling.h"
#include "e2e/support/SessionBus.h"

#include <QDBusConnectionInterface>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPair>
#include <stdexcept>

namespace e2e {
namespace {

// Debian's own Python, which has python3-gi, whatever python3 comes first on the PATH.
const QString kPython = QStringLiteral("/usr/bin/python3");
// The name has a part after this prefix that is not fixed, so the constructor looks it up by
// prefix and owner pid.
const QString kMonitorNamespace = QStringLiteral("org.x.StatusIconMonitor.");

} // namespace

XAppStatusIconMonitor::XAppStatusIconMonitor(const ProgramEnvironment& environment,
                                             const SessionBus& bus,
                                             std::chrono::milliseconds timeout)
    : bus_(bus), program_(std::make_unique<ProgramUnderTest>(
                     kPython, environment, QStringList{QStringLiteral(XAPP_MONITOR_SCRIPT)})) {
    // The poll's own result is not used: an empty name_ afterwards is what shows that time ran
    // out.
    pollUntil(
        [&] {
            const QDBusConnectionInterface* names = bus_.connection().interface();
            for (const QString& name : names->registeredServiceNames().value()) {
                // Both tests are needed, since another process could hold a name with the same
                // prefix; when several match, the last one listed is kept.
                if (name.startsWith(kMonitorNamespace) &&
                    bus_.ownerProcessId(name) == program_->pid()) {
                    name_ = name;
                }
            }
            return !name_.isEmpty();
        },
        timeout);
    if (name_.isEmpty()) {
        throw std::runtime_error("The XApp status-icon monitor did not take its name:\n" +
                                 program_->standardError().toStdString());
    }
}

XAppStatusIconMonitor::~XAppStatusIconMonitor() {
    // Stopped first, so the wait can see the name go; a name still owned after five seconds is not
    // reported.
    program_.reset();
    // Gone from the bus before the test goes on, as an applet that ends is.
    bus_.waitUntilNotOwned(name_, std::chrono::seconds(5));
}

QList<XAppStatusIconMonitor::Icon> XAppStatusIconMonitor::iconsOf(qint64 pid) const {
    // The latest report of each icon, by its owner and path, as the applet keeps them.
    QMap<QPair<QString, QString>, Icon> icons;
    for (const QString& line :
         program_->standardOutput().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // A line that is not a JSON object gives an empty object, so every field falls back to an
        // empty string or false and the icon is kept under an empty owner and path.
        const QJsonObject report = QJsonDocument::fromJson(line.toUtf8()).object();
        Icon icon{report.value(QStringLiteral("owner")).toString(),
                  report.value(QStringLiteral("path")).toString(),
                  report.value(QStringLiteral("name")).toString(),
                  report.value(QStringLiteral("label")).toString(),
                  report.value(QStringLiteral("iconName")).toString(),
                  report.value(QStringLiteral("toolTip")).toString(),
                  report.value(QStringLiteral("visible")).toBool(),
                  report.value(QStringLiteral("primaryMenuIsOpen")).toBool()};
        const QPair<QString, QString> key(icon.owner, icon.path);
        // A "gone" report deletes the entry and any other event replaces it. Example: add, update,
        // gone for one owner and path leave nothing; add, gone, add leave the last add.
        if (report.value(QStringLiteral("event")).toString() == QStringLiteral("gone")) {
            icons.remove(key);
        } else {
            icons.insert(key, icon);
        }
    }
    QList<Icon> ofProcess;
    for (const Icon& icon : icons) {
        // The pid is asked of the bus for each icon's owner at the time of this call, after the
        // replay.
        if (bus_.ownerProcessId(icon.owner) == pid) {
            ofProcess.append(icon);
        }
    }
    return ofProcess;
}

std::optional<XAppStatusIconMonitor::Icon>
XAppStatusIconMonitor::waitForIconOf(qint64 pid, const std::function<bool(const Icon&)>& condition,
                                     std::chrono::milliseconds timeout) const {
    std::optional<Icon> found;
    pollUntil(
        [&] {
            const QList<Icon> icons = iconsOf(pid);
            // Exactly one icon must be present: two icons, or none, give nothing even when one
            // meets the condition. found is reset on each failed try, so after a timeout it is
            // empty.
            found = icons.size() == 1 && condition(icons.constFirst())
                        ? std::optional<Icon>(icons.constFirst())
                        : std::nullopt;
            return found.has_value();
        },
        timeout);
    return found;
}

} // namespace e2e

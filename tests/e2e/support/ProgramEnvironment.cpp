/*
 * Builds the environment of the program under test. It copies this process's variables except
 * those of the user's desktop session and proxies, then sets the home, runtime folder, display,
 * locale, Qt platform and a session bus address. set, unset and setSessionBusAddress change the
 * copy that variables() returns afterwards.
 */
#include "e2e/support/ProgramEnvironment.h"

#include "e2e/support/PrivateHome.h"

#include <QStringList>

namespace e2e {
namespace {

// True for names starting with XDG_, LC_ or QT_, for the listed session names, and for any name
// ending in _proxy in any letter case, so both http_proxy and HTTPS_PROXY are dropped.
bool belongsToUsersDesktop(const QString& name) {
    static const QStringList prefixes{QStringLiteral("XDG_"), QStringLiteral("LC_"),
                                      QStringLiteral("QT_")};
    static const QStringList names{
        QStringLiteral("DISPLAY"),         QStringLiteral("WAYLAND_DISPLAY"),
        QStringLiteral("XAUTHORITY"),      QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
        QStringLiteral("SESSION_MANAGER"), QStringLiteral("LANGUAGE"),
        QStringLiteral("DESKTOP_SESSION")};
    for (const QString& prefix : prefixes) {
        if (name.startsWith(prefix)) {
            return true;
        }
    }
    // A proxy would stand between the program and the tests' local web site.
    return names.contains(name) || name.endsWith(QStringLiteral("_proxy"), Qt::CaseInsensitive);
}

} // namespace

ProgramEnvironment::ProgramEnvironment(const PrivateHome& home, const QString& display) {
    const QProcessEnvironment inherited = QProcessEnvironment::systemEnvironment();
    for (const QString& name : inherited.keys()) {
        if (!belongsToUsersDesktop(name)) {
            variables_.insert(name, inherited.value(name));
        }
    }
    // These come after the filter, so they replace anything inherited; XDG_RUNTIME_DIR and DISPLAY
    // were filtered out above and come back with the test's values.
    variables_.insert(QStringLiteral("HOME"), home.path());
    variables_.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.runtimeFolder());
    variables_.insert(QStringLiteral("DISPLAY"), display);
    variables_.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    variables_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No file of that name is created here, so the address leads nowhere until a SessionBus's
    // address replaces it.
    setSessionBusAddress(QStringLiteral("unix:path=") +
                         home.filePath(QStringLiteral("no-session-bus")));
}

void ProgramEnvironment::setSessionBusAddress(const QString& address) {
    variables_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
}

} // namespace e2e

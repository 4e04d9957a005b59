#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace e2e {

class PrivateHome;

// The environment that the program under test sees: this process's environment without the
// user's desktop (XDG_*, locale, Qt, session bus and Wayland variables) and proxies, then the
// private home with its own XDG_RUNTIME_DIR, the test's display, LANG=C.UTF-8 and Qt's xcb
// platform. The runtime folder holds the program's single-instance lock, so the programs of one
// test meet each other's lock and never another test's, nor the user's.
class ProgramEnvironment {
public:
    ProgramEnvironment(const PrivateHome& home, const QString& display);

    // Gives the program a session bus (a SessionBus's address). By default it has none: the
    // address names a socket that does not exist, so that it reaches neither the user's bus nor
    // one that libdbus would otherwise start by itself through dbus-launch.
    void setSessionBusAddress(const QString& address);
    void set(const QString& name, const QString& value) { variables_.insert(name, value); }
    void unset(const QString& name) { variables_.remove(name); }

    const QProcessEnvironment& variables() const { return variables_; }

private:
    QProcessEnvironment variables_;
};

} // namespace e2e

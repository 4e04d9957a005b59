#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace e2e {

// A program to start and its arguments.
struct LaunchCommand {
    QString program;
    QStringList arguments;
};

// A chroot of a Debian release, made and kept by tests/chroot/debian-chroot, in which a test
// meets a newer desktop than this machine's with the bundle built here. What runs in it sees
// this machine's /proc, /sys, /dev and /tmp (where the tests' homes, buses and runtime folders
// are, so a process inside and one outside meet there) and the build folder at its own path.
class DebianChroot {
public:
    // Thrown where no chroot can be made (not root, no debootstrap): a test skips then.
    class Unavailable : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Debian unstable with its GNOME Shell and what the program needs to run, the packages that
    // the build names (the CTest fixture makes the same chroot before the tests that use it).
    // Throws Unavailable, or std::runtime_error when making it fails.
    static DebianChroot debianUnstableWithGnomeShell();
    // The chroot of that suite with those packages, made first when it is missing (which takes
    // minutes). Throws as above.
    static DebianChroot make(const QString& suite, const QStringList& packages);

    const QString& root() const { return root_; }
    const QString& suite() const { return suite_; }
    // What to start so that the program runs inside with those arguments, in the environment
    // and working folder that it is started with.
    LaunchCommand command(const QString& program, const QStringList& arguments = {}) const;

private:
    DebianChroot(QString suite, QString root);

    QString suite_;
    QString root_;
};

} // namespace e2e

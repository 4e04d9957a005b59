#include "e2e/support/AccessibleDesktop.h"
#include "e2e/support/DebianChroot.h"
#include "e2e/support/GnomeShellSession.h"
#include "e2e/support/MethodCallMonitor.h"
#include "e2e/support/Polling.h"
#include "e2e/support/PrivateHome.h"
#include "e2e/support/ProgramExpectations.h"
#include "e2e/support/ProgramUnderTest.h"
#include "e2e/support/QtPrinters.h"
#include "e2e/support/RemoteDesktopPointer.h"
#include "e2e/support/StatusNotifierItemClient.h"
#include "e2e/support/StatusNotifierWatcherProcess.h"
#include "e2e/support/Xdotool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>

using namespace std::chrono_literals;

namespace {

constexpr QLatin1String kExecutable(POINTER_ODOMETER_EXECUTABLE);
const QString kUuid = QStringLiteral(SHELL_EXTENSION_UUID);
const QString kExtensionService = QStringLiteral(SHELL_EXTENSION_BUS_NAME);
const QString kShellSchema = QStringLiteral("org.gnome.shell");
constexpr int kRunningState = 1;

const QString kInstalledMessage =
    QStringLiteral("A GNOME Shell extension that lets this program follow the pointer under "
                   "Wayland has been installed. Log out and in once to start it.");
const QString kExtensionsOffMessage =
    QStringLiteral("GNOME Shell extensions are switched off, so this program cannot follow the "
                   "pointer under Wayland. Switch them on to measure it.");

// Accessibility on, as for a person with a screen reader: the tests read the message boxes as
// it does.
const e2e::GnomeShellSession::Setting kAccessibility{QStringLiteral("org.gnome.desktop.interface"),
                                                     QStringLiteral("toolkit-accessibility"),
                                                     QStringLiteral("true")};

// The bundle's variants of the extension: <bundle>/Contents/Resources/gnome-shell-extension.
QDir extensionVariants() {
    QDir folder = QFileInfo(kExecutable).dir();
    folder.cd(QStringLiteral("../Resources/gnome-shell-extension"));
    return folder;
}

// Whose GNOME Shell a test logs in to.
enum class Shell { ThisMachine, DebianUnstable };

const char* nameOf(Shell shell) {
    return shell == Shell::ThisMachine ? "ThisMachine" : "DebianUnstable";
}

void PrintTo(Shell shell, std::ostream* out) {
    *out << nameOf(shell);
}

// The shell's major version, from "GNOME Shell 43.9".
int majorVersion(const e2e::LaunchCommand& versionCommand) {
    QProcess shell;
    shell.start(versionCommand.program, versionCommand.arguments);
    shell.waitForFinished(10000);
    const QString printed = QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
    return printed.section(QLatin1Char(' '), -1).section(QLatin1Char('.'), 0, 0).toInt();
}

// A login to GNOME Shell, this machine's or that of a Debian chroot, with a home of the test's
// own.
class GnomeShellFixture : public ::testing::Test {
protected:
    // Skips where the shell cannot be had here; fails where the chroot cannot be made.
    void prepare(Shell whose) {
        if (whose == Shell::ThisMachine) {
            if (!e2e::GnomeShellSession::isInstalled()) {
                GTEST_SKIP() << "GNOME Shell is not installed";
            }
            return;
        }
        try {
            chroot.emplace(e2e::DebianChroot::debianUnstableWithGnomeShell());
        } catch (const e2e::DebianChroot::Unavailable& unavailable) {
            GTEST_SKIP() << "No Debian unstable chroot here: " << unavailable.what();
        } catch (const std::exception& failure) {
            FAIL() << failure.what();
        }
    }

    QString installedExtension() const {
        return home.filePath(QStringLiteral(".local/share/gnome-shell/extensions/") + kUuid);
    }

    // What the program installs for a shell of this version, put in place by hand as an
    // earlier run would have.
    void installExtension() const {
        const QStringList version{QStringLiteral("--version")};
        const int shellVersion =
            majorVersion(chroot ? chroot->command(QStringLiteral("gnome-shell"), version)
                                : e2e::LaunchCommand{QStringLiteral("gnome-shell"), version});
        const QDir variants = extensionVariants();
        int chosen = 0;
        for (const QString& name : variants.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (name.toInt() <= shellVersion && name.toInt() > chosen) {
                chosen = name.toInt();
            }
        }
        ASSERT_GT(chosen, 0) << "no variant for GNOME Shell " << shellVersion;
        const QDir variant(variants.filePath(QString::number(chosen)));
        ASSERT_TRUE(QDir().mkpath(installedExtension()));
        for (const QString& file : variant.entryList(QDir::Files)) {
            ASSERT_TRUE(
                QFile::copy(variant.filePath(file), QDir(installedExtension()).filePath(file)));
        }
    }

    void logIn(const QList<e2e::GnomeShellSession::Setting>& settings,
               e2e::GnomeShellSession::Display display = e2e::GnomeShellSession::Display::Wayland) {
        shell.emplace(home, settings,
                      e2e::GnomeShellSession::Desktop{display, chroot ? &*chroot : nullptr});
    }

    // 128 × 80 cm on the 1280 × 800 screen: a millimetre a pixel.
    void writeScreenSize() const {
        QFile preferences(QDir(home.configFolder()).filePath(QStringLiteral("PointerOdometer")));
        ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
        preferences.write("WIDTH = 128\nHEIGHT = 80\n");
    }

    // The bundle built here, run beside the shell (inside its chroot, if it has one).
    std::unique_ptr<e2e::ProgramUnderTest> launch() {
        const e2e::LaunchCommand command = shell->launchCommand(kExecutable);
        return std::make_unique<e2e::ProgramUnderTest>(command.program, shell->programEnvironment(),
                                                       command.arguments);
    }

    // Why the extension is not running: what the shell says of it, and the shell's log.
    std::string extensionReport() const {
        const std::optional<int> state = shell->extensionState(kUuid);
        return "extension state " + (state ? std::to_string(*state) : std::string("unknown")) +
               " (1 running, 3 error, 4 out of date)\n" + shell->log().toStdString();
    }

    std::string diagnostics(e2e::ProgramUnderTest& program) const {
        return "program:\n" + program.standardError().toStdString() + "\nshell:\n" +
               shell->log().toStdString();
    }

    std::optional<e2e::DebianChroot> chroot;
    e2e::PrivateHome home;
    std::optional<e2e::GnomeShellSession> shell;
};

// What holds on every GNOME Shell on Wayland: this machine's (43) and Debian unstable's (the
// newest).
class GnomeShellTest : public GnomeShellFixture, public ::testing::WithParamInterface<Shell> {
protected:
    void SetUp() override { prepare(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Shells, GnomeShellTest,
                         ::testing::Values(Shell::ThisMachine, Shell::DebianUnstable),
                         [](const ::testing::TestParamInfo<Shell>& shell) {
                             return nameOf(shell.param);
                         });

// This machine's GNOME Shell as the window manager of an X11 session.
class GnomeShellOnX11Test : public GnomeShellFixture {
protected:
    void SetUp() override { prepare(Shell::ThisMachine); }
};

// With the extension running, the program counts what the pointer travels on GNOME under
// Wayland, and nothing of what it travels while the extension is away.
TEST_P(GnomeShellTest, CountsThePointersTravelThroughTheExtension) {
    ASSERT_NO_FATAL_FAILURE(installExtension());
    logIn({kAccessibility,
           {kShellSchema, QStringLiteral("enabled-extensions"),
            QStringLiteral("['%1']").arg(kUuid)}});
    ASSERT_TRUE(shell->bus().waitUntilOwned(kExtensionService, 10s)) << extensionReport();
    EXPECT_EQ(shell->extensionState(kUuid), kRunningState) << shell->log().toStdString();

    ASSERT_NO_FATAL_FAILURE(writeScreenSize());

    e2e::RemoteDesktopPointer pointer(shell->bus().connection());
    pointer.moveBy(-5000, -5000); // to the top left corner
    const e2e::MethodCallMonitor readings(shell->bus().address(), QStringLiteral("GetPointer"));
    const e2e::StatusNotifierWatcherProcess watcher(shell->programEnvironment(), shell->bus());
    const auto program = launch();
    ASSERT_TRUE(shell->bus().waitUntilOwned(e2e::statusItemServiceOf(*program), 10s))
        << diagnostics(*program);
    e2e::StatusNotifierItemClient item(shell->bus().connection(),
                                       e2e::statusItemServiceOf(*program));
    // The second question goes out once the first answer has been taken as the start.
    ASSERT_TRUE(readings.waitForCount(2, 5s)) << diagnostics(*program);

    const auto labelBecomes = [&](const QString& expected) {
        return e2e::pollUntil([&] { return item.label() == expected; }, 5s);
    };
    pointer.moveBy(600, 0);
    EXPECT_TRUE(labelBecomes(QStringLiteral("0.60 meters")))
        << item.label().value_or(QStringLiteral("?")).toStdString();
    pointer.moveBy(0, 400);
    EXPECT_TRUE(labelBecomes(QStringLiteral("1.00 meters")))
        << item.label().value_or(QStringLiteral("?")).toStdString();
    pointer.moveBy(-600, -400); // 721 pixels on the diagonal
    EXPECT_TRUE(labelBecomes(QStringLiteral("1.72 meters")))
        << item.label().value_or(QStringLiteral("?")).toStdString();

    // The extension goes (as on the lock screen) and comes back: the move in between is lost,
    // not counted as one jump when it is back.
    ASSERT_TRUE(shell->setExtensionEnabled(kUuid, false));
    ASSERT_TRUE(shell->bus().waitUntilNotOwned(kExtensionService, 5s));
    pointer.moveBy(300, 300);
    const int beforeComingBack = readings.count();
    ASSERT_TRUE(shell->setExtensionEnabled(kUuid, true));
    ASSERT_TRUE(shell->bus().waitUntilOwned(kExtensionService, 5s));
    // One question may have gone out before the program saw the extension go.
    ASSERT_TRUE(readings.waitForCount(beforeComingBack + 3, 5s)) << diagnostics(*program);
    pointer.moveBy(200, 0);
    EXPECT_TRUE(labelBecomes(QStringLiteral("1.92 meters")))
        << item.label().value_or(QStringLiteral("?")).toStdString();
    EXPECT_FALSE(item.announcedLabels().contains(QStringLiteral("2.14 meters")));

    EXPECT_TRUE(e2e::AccessibleDesktop(shell->bus()).messageBoxesOf(program->pid()).isEmpty());
    e2e::expectQuitsWithZeroOn(SIGTERM, *program);
}

// Without the extension the program puts it in place and enables it, touching no other
// extension, and says to log in again; at the next login the shell runs it.
TEST_P(GnomeShellTest, InstallsTheExtensionAndAsksToLogInAgain) {
    const QList<e2e::GnomeShellSession::Setting> settings{
        kAccessibility,
        {kShellSchema, QStringLiteral("enabled-extensions"),
         QStringLiteral("['other@example.org']")},
        {kShellSchema, QStringLiteral("disabled-extensions"),
         QStringLiteral("['unwanted@example.org']")}};
    logIn(settings);
    {
        const auto program = launch();
        e2e::AccessibleDesktop desktop(shell->bus());
        EXPECT_EQ(desktop.waitForMessageBoxOf(program->pid(), 15s), kInstalledMessage)
            << diagnostics(*program);
        EXPECT_TRUE(QFile::exists(QDir(installedExtension()).filePath("metadata.json")));
        EXPECT_TRUE(QFile::exists(QDir(installedExtension()).filePath("extension.js")));
        EXPECT_EQ(shell->setting(kShellSchema, QStringLiteral("enabled-extensions")),
                  QStringLiteral("['other@example.org', '%1']").arg(kUuid));
        EXPECT_EQ(shell->setting(kShellSchema, QStringLiteral("disabled-extensions")),
                  QStringLiteral("['unwanted@example.org']"));

        EXPECT_TRUE(desktop.pressMessageBoxButton(program->pid(), QStringLiteral("OK")));
        EXPECT_TRUE(
            e2e::pollUntil([&] { return desktop.messageBoxesOf(program->pid()).isEmpty(); }, 5s));
        e2e::expectQuitsWithZeroOn(SIGTERM, *program);
    }

    // Logging out and in again.
    shell.reset();
    logIn({kAccessibility});
    EXPECT_TRUE(shell->bus().waitUntilOwned(kExtensionService, 10s)) << extensionReport();
    EXPECT_EQ(shell->extensionState(kUuid), kRunningState);
}

// With the user's extensions switched off the program says so and changes nothing.
TEST_P(GnomeShellTest, SaysThatExtensionsAreOffAndChangesNothing) {
    logIn({kAccessibility,
           {kShellSchema, QStringLiteral("disable-user-extensions"), QStringLiteral("true")}});
    const auto program = launch();
    EXPECT_EQ(e2e::AccessibleDesktop(shell->bus()).waitForMessageBoxOf(program->pid(), 15s),
              kExtensionsOffMessage)
        << diagnostics(*program);
    EXPECT_FALSE(QFileInfo::exists(installedExtension()));
    EXPECT_EQ(shell->setting(kShellSchema, QStringLiteral("enabled-extensions")),
              QStringLiteral("@as []"));
    e2e::expectQuitsWithZeroOn(SIGTERM, *program);
}

// On GNOME under X11 the program reads the pointer from the X server: it counts the travel and
// asks nothing of the extension, even where the shell runs it, and installs nothing.
TEST_F(GnomeShellOnX11Test, CountsThePointersTravelThroughX11) {
    ASSERT_NO_FATAL_FAILURE(installExtension());
    const QString enabled = QStringLiteral("['%1']").arg(kUuid);
    logIn({kAccessibility, {kShellSchema, QStringLiteral("enabled-extensions"), enabled}},
          e2e::GnomeShellSession::Display::X11OnXvfb);
    ASSERT_TRUE(shell->bus().waitUntilOwned(kExtensionService, 10s)) << extensionReport();
    EXPECT_EQ(shell->extensionState(kUuid), kRunningState) << shell->log().toStdString();
    ASSERT_NO_FATAL_FAILURE(writeScreenSize());

    e2e::Xdotool pointer(shell->x11Display());
    pointer.movePointer(0, 0);
    const e2e::MethodCallMonitor readings(shell->bus().address(), QStringLiteral("GetPointer"));
    const e2e::StatusNotifierWatcherProcess watcher(shell->programEnvironment(), shell->bus());
    const auto program = launch();
    ASSERT_TRUE(shell->bus().waitUntilOwned(e2e::statusItemServiceOf(*program), 10s))
        << diagnostics(*program);
    e2e::StatusNotifierItemClient item(shell->bus().connection(),
                                       e2e::statusItemServiceOf(*program));
    const auto labelBecomes = [&](const QString& expected) {
        return e2e::pollUntil([&] { return item.label() == expected; }, 5s);
    };
    pointer.movePointer(600, 0);
    EXPECT_TRUE(labelBecomes(QStringLiteral("0.60 meters")))
        << item.label().value_or(QStringLiteral("?")).toStdString();
    pointer.movePointer(600, 400);
    EXPECT_TRUE(labelBecomes(QStringLiteral("1.00 meters")))
        << item.label().value_or(QStringLiteral("?")).toStdString();
    pointer.movePointer(0, 0); // 721 pixels on the diagonal
    EXPECT_TRUE(labelBecomes(QStringLiteral("1.72 meters")))
        << item.label().value_or(QStringLiteral("?")).toStdString();

    EXPECT_EQ(readings.count(), 0);
    EXPECT_EQ(shell->setting(kShellSchema, QStringLiteral("enabled-extensions")), enabled);
    EXPECT_TRUE(e2e::AccessibleDesktop(shell->bus()).messageBoxesOf(program->pid()).isEmpty());
    e2e::expectQuitsWithZeroOn(SIGTERM, *program);
}

} // namespace

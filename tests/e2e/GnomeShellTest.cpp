#include "e2e/support/AccessibleDesktop.h"
#include "e2e/support/BusMessageMonitor.h"
#include "e2e/support/DebianChroot.h"
#include "e2e/support/GnomeShellSession.h"
#include "e2e/support/Polling.h"
#include "e2e/support/PrivateHome.h"
#include "e2e/support/ProgramExpectations.h"
#include "e2e/support/ProgramUnderTest.h"
#include "e2e/support/QtPrinters.h"
#include "e2e/support/RemoteDesktopPointer.h"
#include "e2e/support/StatusNotifierItemClient.h"
#include "e2e/support/StatusNotifierWatcherProcess.h"
#include "e2e/support/Xdotool.h"

#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr QLatin1String kExecutable(POINTER_ODOMETER_EXECUTABLE);
const QString kUuid = QStringLiteral(SHELL_EXTENSION_UUID);
const QString kExtensionService = QStringLiteral(SHELL_EXTENSION_BUS_NAME);
const QString kShellSchema = QStringLiteral("org.gnome.shell");
constexpr int kRunningState = 1;

const QString kInstalledMessage =
    QStringLiteral("A GNOME Shell extension that shows this program's total in the top bar and "
                   "lets it follow the pointer under Wayland has been installed. Log out and in "
                   "once to start it.");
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
        // The copy names the running shell, newer ones too.
        QFile metadata(QDir(installedExtension()).filePath(QStringLiteral("metadata.json")));
        ASSERT_TRUE(metadata.open(QIODevice::ReadWrite));
        QJsonObject object = QJsonDocument::fromJson(metadata.readAll()).object();
        QJsonArray versions = object.value(QStringLiteral("shell-version")).toArray();
        versions.append(QString::number(shellVersion));
        object.insert(QStringLiteral("shell-version"), versions);
        ASSERT_TRUE(metadata.resize(0));
        ASSERT_GT(metadata.write(QJsonDocument(object).toJson()), 0);
    }

    void logIn(const QList<e2e::GnomeShellSession::Setting>& settings,
               e2e::GnomeShellSession::Display display = e2e::GnomeShellSession::Display::Wayland) {
        const e2e::GnomeShellSession::Desktop desktop{display, chroot ? &*chroot : nullptr};
        try {
            shell.emplace(home, settings, desktop);
        } catch (const std::runtime_error& failure) {
            // A shell now and then hangs while it starts on a busy machine, before the program
            // is there at all: the person logs in once more.
            std::cerr << failure.what() << "\nLogging in once more.\n";
            shell.emplace(home, settings, desktop);
        }
    }

    // 128 × 80 cm on the 1280 × 800 screen: a millimetre a pixel.
    void writeScreenSize() const {
        QFile preferences(preferencesFile());
        ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
        preferences.write("WIDTH = 128\nHEIGHT = 80\n");
    }

    QString preferencesFile() const {
        return QDir(home.configFolder()).filePath(QStringLiteral("PointerOdometer"));
    }

    // The total as the program saved it, in centimetres; -1 when none is stored.
    double storedDistance() const {
        QFile preferences(preferencesFile());
        if (!preferences.open(QIODevice::ReadOnly)) {
            return -1;
        }
        for (const QByteArray& line : preferences.readAll().split('\n')) {
            if (line.startsWith("DISTANCE = ")) {
                return line.mid(11).toDouble();
            }
        }
        return -1;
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

// Moves the pointer right by a step until the total grows: the first move may come before
// the program has its starting point, which is not counted. The label it grew to.
std::optional<QString> moveUntilCounted(e2e::RemoteDesktopPointer& pointer,
                                        const std::function<std::optional<QString>()>& total,
                                        double step) {
    const std::optional<QString> before = total();
    for (int attempt = 0; attempt < 5; ++attempt) {
        pointer.moveBy(step, 0);
        if (e2e::pollUntil(
                [&] {
                    const std::optional<QString> now = total();
                    return now && now != before;
                },
                5s, 100ms)) {
            return total();
        }
    }
    return std::nullopt;
}

// With the extension running, the program counts what the pointer travels on GNOME under
// Wayland from the positions that the extension sends as it moves, at most ten a second and
// none while it rests, and nothing of what it travels while the extension is away.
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
    using Kind = e2e::BusMessageMonitor::Kind;
    const e2e::BusMessageMonitor questions(shell->bus().address(), Kind::MethodCall,
                                           QStringLiteral("GetPointer"));
    const e2e::BusMessageMonitor moves(shell->bus().address(), Kind::Signal,
                                       QStringLiteral("PointerMoved"));
    const e2e::StatusNotifierWatcherProcess watcher(shell->programEnvironment(), shell->bus());
    const auto program = launch();
    ASSERT_TRUE(shell->bus().waitUntilOwned(e2e::statusItemServiceOf(*program), 10s))
        << diagnostics(*program);
    e2e::StatusNotifierItemClient item(shell->bus().connection(),
                                       e2e::statusItemServiceOf(*program));
    ASSERT_TRUE(questions.waitForCount(1, 10s)) << diagnostics(*program);

    const auto labelBecomes = [&](const QString& expected) {
        return e2e::pollUntil([&] { return item.label() == expected; }, 5s);
    };
    EXPECT_EQ(moveUntilCounted(
                  pointer, [&] { return item.label(); }, 100),
              QStringLiteral("0.10 meters"));
    pointer.moveBy(600, 0);
    EXPECT_TRUE(labelBecomes(QStringLiteral("0.70 meters")))
        << item.label().value_or(QStringLiteral("?")).toStdString();
    pointer.moveBy(0, 400);
    EXPECT_TRUE(labelBecomes(QStringLiteral("1.10 meters")))
        << item.label().value_or(QStringLiteral("?")).toStdString();
    pointer.moveBy(-600, -400); // 721 pixels on the diagonal
    EXPECT_TRUE(labelBecomes(QStringLiteral("1.82 meters")))
        << item.label().value_or(QStringLiteral("?")).toStdString();

    // Another program on the bus cannot move the pointer for it.
    QDBusMessage forged =
        QDBusMessage::createSignal(QStringLiteral(SHELL_EXTENSION_OBJECT_PATH), kExtensionService,
                                   QStringLiteral("PointerMoved"));
    forged << 1279 << 799;
    ASSERT_TRUE(shell->bus().connection().send(forged));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(item.label(), QStringLiteral("1.82 meters"));

    // At rest nothing is sent, and the program never asks again.
    const int sentBeforeRest = moves.count();
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(moves.count(), sentBeforeRest);
    EXPECT_EQ(questions.count(), 1);

    // The extension goes (as on the lock screen) and comes back: the move in between is lost,
    // not counted as one jump when it is back.
    const std::optional<QString> beforeGoing = item.label();
    ASSERT_TRUE(shell->setExtensionEnabled(kUuid, false));
    ASSERT_TRUE(shell->bus().waitUntilNotOwned(kExtensionService, 5s));
    pointer.moveBy(300, 300);
    ASSERT_TRUE(shell->setExtensionEnabled(kUuid, true));
    ASSERT_TRUE(shell->bus().waitUntilOwned(kExtensionService, 5s));
    ASSERT_TRUE(questions.waitForCount(2, 5s)) << diagnostics(*program);
    EXPECT_EQ(item.label(), beforeGoing);
    const std::optional<QString> afterReturn = moveUntilCounted(
        pointer, [&] { return item.label(); }, 100);
    EXPECT_EQ(afterReturn, QStringLiteral("1.92 meters"));

    // A burst of small moves is sent at most ten times a second.
    const int sentBeforeBurst = moves.count();
    const auto burstStart = std::chrono::steady_clock::now();
    for (int step = 0; step < 40; ++step) {
        pointer.moveBy(step % 2 == 0 ? 1 : -1, 0);
    }
    std::this_thread::sleep_for(300ms); // for the last position
    const auto burst = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - burstStart);
    EXPECT_LE(moves.count() - sentBeforeBurst, burst / 100ms + 2) << burst.count() << " ms";

    EXPECT_TRUE(e2e::AccessibleDesktop(shell->bus()).messageBoxesOf(program->pid()).isEmpty());
    e2e::expectQuitsWithZeroOn(SIGTERM, *program);
    EXPECT_EQ(program->standardError(), QString());
}

using Role = e2e::AccessibleDesktop::Role;
const QString kProgramName = QStringLiteral("PointerOdometer");
// The top bar's strip, at the screen's top edge.
constexpr int kTopBarBottom = 40;

// The program's total in the top bar, as a screen reader reads it there.
bool isTopBarTotal(const e2e::AccessibleDesktop::Shown& shown) {
    return shown.name.endsWith(QStringLiteral(" meters")) && shown.extents.bottom() < kTopBarBottom;
}

std::optional<QString> topBarTotal(e2e::AccessibleDesktop& desktop) {
    for (const auto& shown : desktop.shownBy(e2e::AccessibleDesktop::kGnomeShell, Role::Label)) {
        if (isTopBarTotal(shown)) {
            return shown.name;
        }
    }
    return std::nullopt;
}

// A person's view of the program's item in GNOME Shell's top bar: its total, read as a screen
// reader reads it, and its menu, opened and chosen from with the pointer.
class TopBarItem {
public:
    TopBarItem(e2e::AccessibleDesktop& desktop, e2e::RemoteDesktopPointer& pointer)
        : desktop_(desktop), pointer_(pointer) {}

    std::optional<QString> total() { return topBarTotal(desktop_); }
    bool waitForTotal(const std::function<bool(const std::optional<QString>&)>& expected,
                      std::chrono::milliseconds timeout = 10s) {
        return e2e::pollUntil([&] { return expected(total()); }, timeout, 100ms);
    }
    // As the free function, with the total in the top bar.
    std::optional<QString> moveUntilCounted(double step) {
        return ::moveUntilCounted(
            pointer_, [this] { return total(); }, step);
    }
    // Opens the item's menu and chooses the entry; whether both were there to press.
    bool choose(const QString& entry) {
        const auto item = desktop_.waitUntilShown(e2e::AccessibleDesktop::kGnomeShell, Role::Label,
                                                  isTopBarTotal, 10s);
        if (!item) {
            return false;
        }
        pointer_.moveTo(item->extents.center());
        pointer_.click();
        const auto shown = desktop_.waitUntilShown(
            e2e::AccessibleDesktop::kGnomeShell, Role::Label,
            [&](const auto& label) { return label.name == entry; }, 10s);
        if (!shown) {
            return false;
        }
        pointer_.moveTo(shown->extents.center());
        pointer_.click();
        return true;
    }

private:
    e2e::AccessibleDesktop& desktop_;
    e2e::RemoteDesktopPointer& pointer_;
};

// After the first start and a new login, GNOME Shell without a status-notifier host shows the
// program's item in its top bar: the total, growing as the pointer moves, and the menu, whose
// entries act as the program's own. A panel's host taking the item makes it go, and it comes
// back when the host goes.
TEST_P(GnomeShellTest, ShowsTheItemInTheTopBarWhereNoPanelDoes) {
    logIn({kAccessibility});
    {
        const auto program = launch();
        EXPECT_EQ(e2e::AccessibleDesktop(shell->bus()).waitForMessageBoxOf(program->pid(), 15s),
                  kInstalledMessage)
            << diagnostics(*program);
        e2e::expectQuitsWithZeroOn(SIGTERM, *program);
    }
    shell.reset();
    logIn({kAccessibility});
    ASSERT_NO_FATAL_FAILURE(writeScreenSize());

    // The pointer's service first: it adds its own indicator to the top bar.
    e2e::RemoteDesktopPointer pointer(shell->bus().connection());
    pointer.moveTo({100, 400});
    e2e::AccessibleDesktop desktop(shell->bus());
    TopBarItem item(desktop, pointer);
    const auto program = launch();
    ASSERT_TRUE(item.waitForTotal([](const auto& total) { return total.has_value(); }, 20s))
        << diagnostics(*program);
    EXPECT_EQ(item.total(), QStringLiteral("0.00 meters"));
    EXPECT_EQ(item.moveUntilCounted(100), QStringLiteral("0.10 meters")) << diagnostics(*program);
    pointer.moveBy(600, 0);
    EXPECT_TRUE(item.waitForTotal([](const auto& total) { return total == "0.70 meters"; }))
        << item.total().value_or(QStringLiteral("?")).toStdString();

    {
        const e2e::StatusNotifierWatcherProcess panel(shell->programEnvironment(), shell->bus());
        EXPECT_TRUE(item.waitForTotal([](const auto& total) { return !total; }, 5s));
    }
    EXPECT_TRUE(item.waitForTotal([](const auto& total) { return total.has_value(); }, 5s));

    const auto windowShown = [&](const QString& title) {
        return desktop
            .waitUntilShown(
                kProgramName, Role::Filler, [&](const auto& frame) { return frame.name == title; },
                10s)
            .has_value();
    };
    ASSERT_TRUE(item.choose(QStringLiteral("Preferences...")));
    EXPECT_TRUE(windowShown(kProgramName)) << diagnostics(*program);
    ASSERT_TRUE(item.choose(QStringLiteral("About...")));
    EXPECT_TRUE(windowShown(QString())) << diagnostics(*program);
    ASSERT_TRUE(item.choose(QStringLiteral("Quit")));
    EXPECT_EQ(program->waitForExit(10s), e2e::ProgramExit::exitedWith(0));
    EXPECT_GE(storedDistance(), 70.0);
    EXPECT_EQ(program->standardError(), QString());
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

// On GNOME under X11 the program reads the pointer from the X server and asks nothing of the
// extension, while the extension shows its item in the top bar where no host does: the total
// there grows as the pointer moves.
TEST_F(GnomeShellOnX11Test, ShowsTheTotalOfX11sPointerInTheTopBar) {
    ASSERT_NO_FATAL_FAILURE(installExtension());
    const QString enabled = QStringLiteral("['%1']").arg(kUuid);
    logIn({kAccessibility, {kShellSchema, QStringLiteral("enabled-extensions"), enabled}},
          e2e::GnomeShellSession::Display::X11OnXvfb);
    ASSERT_TRUE(shell->bus().waitUntilOwned(kExtensionService, 10s)) << extensionReport();
    EXPECT_EQ(shell->extensionState(kUuid), kRunningState) << shell->log().toStdString();
    ASSERT_NO_FATAL_FAILURE(writeScreenSize());

    e2e::Xdotool pointer(shell->x11Display());
    pointer.movePointer(100, 400);
    using Kind = e2e::BusMessageMonitor::Kind;
    const e2e::BusMessageMonitor questions(shell->bus().address(), Kind::MethodCall,
                                           QStringLiteral("GetPointer"));
    const e2e::BusMessageMonitor moves(shell->bus().address(), Kind::Signal,
                                       QStringLiteral("PointerMoved"));
    e2e::AccessibleDesktop desktop(shell->bus());
    const auto program = launch();
    const auto totalBecomes = [&](const QString& expected) {
        return e2e::pollUntil([&] { return topBarTotal(desktop) == expected; }, 10s, 100ms);
    };
    EXPECT_TRUE(totalBecomes(QStringLiteral("0.00 meters"))) << diagnostics(*program);
    pointer.movePointer(700, 400);
    EXPECT_TRUE(totalBecomes(QStringLiteral("0.60 meters")))
        << topBarTotal(desktop).value_or(QStringLiteral("?")).toStdString();
    pointer.movePointer(700, 800 - 1);
    EXPECT_TRUE(totalBecomes(QStringLiteral("1.00 meters")))
        << topBarTotal(desktop).value_or(QStringLiteral("?")).toStdString();

    EXPECT_EQ(questions.count(), 0);
    EXPECT_EQ(moves.count(), 0);
    EXPECT_EQ(shell->setting(kShellSchema, QStringLiteral("enabled-extensions")), enabled);
    EXPECT_TRUE(desktop.messageBoxesOf(program->pid()).isEmpty());
    e2e::expectQuitsWithZeroOn(SIGTERM, *program);
    EXPECT_EQ(program->standardError(), QString());
}

} // namespace

#include "e2e/support/DesktopSession.h"
#include "e2e/support/Polling.h"
#include "e2e/support/ProgramExpectations.h"
#include "e2e/support/ProgramUnderTest.h"
#include "e2e/support/ProgramWindows.h"
#include "e2e/support/QtPrinters.h"
#include "e2e/support/ScreenCapture.h"
#include "e2e/support/SessionBus.h"
#include "e2e/support/StatusNotifierItemClient.h"
#include "e2e/support/StatusNotifierWatcherProcess.h"
#include "e2e/support/TestArtifacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRect>
#include <QRegularExpression>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

using namespace std::chrono_literals;

namespace {

constexpr QLatin1String kExecutable(POINTER_ODOMETER_EXECUTABLE);
// The settings window is titled with the program's name, as is its preferences file.
constexpr QLatin1String kWindowName("^PointerOdometer$");
constexpr QLatin1String kFileName("PointerOdometer");
constexpr int kPreferencesEntry = 2;

// The window's content has this fixed size; a menu bar may sit above it.
constexpr QSize kContentSize(310, 400);
constexpr int kMenuBarAtMost = 30;
// Where the controls are in the content.
constexpr QPoint kInchesRadioButton(170, 40);
constexpr QPoint kWidthTextField(105, 100);
constexpr QPoint kHeightTextField(245, 100);
constexpr QPoint kCheckForUpdateCheckBox(20, 305);
constexpr QPoint kResetPreferencesCheckBox(20, 345);
constexpr QPoint kOKPushButton(275, 380);
// The Edit menu's title is the first in the menu bar.
constexpr int kEditMenuTitleX = 20;

using Settings = QMap<QString, QString>;

// The file's "KEY = value" lines; nothing when there is no file.
std::optional<Settings> readPreferences(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    Settings settings;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const qsizetype separator = line.indexOf(QStringLiteral(" = "));
        if (separator > 0) {
            settings.insert(line.left(separator), line.mid(separator + 3));
        }
    }
    return settings;
}

// The amount of a label such as "12.34 meters".
std::optional<double> metersIn(const std::optional<QString>& label) {
    static const QRegularExpression form(QStringLiteral("^(\\d+\\.\\d\\d) meters$"));
    const QRegularExpressionMatch match = form.match(label.value_or(QString()));
    return match.hasMatch() ? std::optional(match.captured(1).toDouble()) : std::nullopt;
}

class SettingsWindowFixture : public ::testing::Test {
protected:
    SettingsWindowFixture() {
        session.environment().setSessionBusAddress(bus.address());
        watcher = std::make_unique<e2e::StatusNotifierWatcherProcess>(session.environment(), bus);
    }

    QString preferencesPath() const {
        return QDir(session.home().configFolder()).filePath(kFileName);
    }

    // Starts the program, waits for the file that start-up writes and for the status item, and
    // opens the settings window from the item's menu, as a person does in the panel.
    void openSettingsWindow() {
        program = std::make_unique<e2e::ProgramUnderTest>(kExecutable, session.environment());
        ASSERT_TRUE(e2e::pollUntil(
            [&] { return readPreferences(preferencesPath()).value_or(Settings()).size() == 10; },
            5s))
            << "start-up wrote no preferences file\n"
            << program->standardError().toStdString();
        startUpSettings = *readPreferences(preferencesPath());

        const QString service = e2e::statusItemServiceOf(*program);
        ASSERT_TRUE(bus.waitUntilOwned(service, 5s)) << program->standardError().toStdString();
        item = std::make_unique<e2e::StatusNotifierItemClient>(bus.connection(), service);
        ASSERT_TRUE(item->clickMenuEntry(kPreferencesEntry)) << item->lastError().toStdString();

        const std::optional<e2e::WindowId> found =
            session.xdotool().waitForVisibleWindow(kWindowName, 5s);
        ASSERT_TRUE(found.has_value()) << "the settings window did not open\n"
                                       << program->standardError().toStdString();
        window = *found;

        // The content fills the window below the menu bar: a line of menu titles, or nothing
        // where the desktop has a global menu.
        const std::optional<QRect> geometry = session.xdotool().windowGeometry(window);
        ASSERT_TRUE(geometry.has_value());
        windowSize = geometry->size();
        contentTop = windowSize.height() - kContentSize.height();
        ASSERT_EQ(windowSize.width(), kContentSize.width()) << ::testing::PrintToString(windowSize);
        ASSERT_TRUE(contentTop >= 0 && contentTop <= kMenuBarAtMost)
            << ::testing::PrintToString(windowSize);
    }

    void clickAt(QPoint inContent) {
        session.xdotool().clickIn(window, inContent + QPoint(0, contentTop));
    }

    // Replaces the field's text as a person does: click into it, select all, type.
    void typeInto(QPoint field, const QString& text) {
        e2e::Xdotool& xdotool = session.xdotool();
        clickAt(field);
        xdotool.pressKeyIn(window, QStringLiteral("ctrl+a"));
        ASSERT_TRUE(xdotool
                        .run({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                              QString::number(window), QStringLiteral("type"), text})
                        .has_value());
    }

    // Closing the window with OK saves the preferences: waits until the file differs from
    // what start-up wrote (or is gone) and gives it.
    std::optional<Settings> preferencesAfterOK() {
        EXPECT_TRUE(session.xdotool().waitUntilNoVisibleWindow(kWindowName, 3s))
            << "the settings window stayed open";
        std::optional<Settings> now;
        e2e::pollUntil(
            [&] {
                now = readPreferences(preferencesPath());
                return now != startUpSettings;
            },
            3s);
        return now;
    }

    // The window's WM_NORMAL_HINTS as xprop shows them.
    QString sizeHints() {
        return session.xprop()
            .property(window, QStringLiteral("WM_NORMAL_HINTS"))
            .value_or(QStringLiteral("no window"));
    }

    void expectQuitsWithZeroOnSigterm() { e2e::expectQuitsWithZeroOn(SIGTERM, *program); }

    e2e::DesktopSession session;
    e2e::SessionBus bus;
    std::unique_ptr<e2e::StatusNotifierWatcherProcess> watcher;
    std::unique_ptr<e2e::ProgramUnderTest> program;
    std::unique_ptr<e2e::StatusNotifierItemClient> item;
    e2e::WindowId window = 0;
    QSize windowSize;
    int contentTop = 0; // the menu bar's height
    Settings startUpSettings;
};

// ---------------------------------------------------------------------------------------------

struct WayToPressOK {
    const char* name;
    bool returnInAField; // else a click on the button

    // Failure messages name the case rather than dump its bytes.
    friend void PrintTo(const WayToPressOK& way, std::ostream* out) { *out << way.name; }
};

class SettingsWindowOKTest : public SettingsWindowFixture,
                             public ::testing::WithParamInterface<WayToPressOK> {
protected:
    // The label once the pointer has rested for a few samples.
    std::optional<double> settledMeters() {
        std::optional<QString> last = item->label();
        int unchanged = 0;
        e2e::pollUntil(
            [&] {
                const std::optional<QString> now = item->label();
                unchanged = now == last ? unchanged + 1 : 0;
                last = now;
                return unchanged >= 3;
            },
            3s, 150ms);
        return metersIn(last);
    }
};

// The person opens the window from the panel, types the screen's size, moves the pointer about
// and presses OK: the window goes, the file keeps the size's whole part and the total so far,
// and from then on the pointer's travel is measured with the typed size.
TEST_P(SettingsWindowOKTest, AppliesAndSavesTheTypedScreenSize) {
    ASSERT_NO_FATAL_FAILURE(openSettingsWindow());
    EXPECT_EQ(startUpSettings.value(QStringLiteral("DISTANCE")), QStringLiteral("0"));
    e2e::Xdotool& xdotool = session.xdotool();
    e2e::captureScreen(session.display(), e2e::testArtifactPath(QStringLiteral(E2E_ARTIFACT_DIR),
                                                                QStringLiteral(".png")));

    // Its size hints pin the window to that size: a window manager offers no resizing.
    const QString hints = sizeHints();
    const QString size =
        QStringLiteral("%1 by %2").arg(windowSize.width()).arg(windowSize.height());
    EXPECT_TRUE(hints.contains(QStringLiteral("minimum size: ") + size) &&
                hints.contains(QStringLiteral("maximum size: ") + size))
        << hints.toStdString();

    ASSERT_NO_FATAL_FAILURE(typeInto(kWidthTextField, QStringLiteral("41")));
    ASSERT_NO_FATAL_FAILURE(typeInto(kHeightTextField, QStringLiteral("29.8")));

    // Round the screen while the window is open: the total grows.
    const QSize screen = session.screenSize();
    for (const QPoint corner : {QPoint(0, 0), QPoint(screen.width() - 1, screen.height() - 1),
                                QPoint(0, screen.height() - 1)}) {
        xdotool.movePointer(corner.x(), corner.y());
    }
    ASSERT_TRUE(e2e::pollUntil([&] { return metersIn(item->label()).value_or(0.0) >= 0.1; }, 3s))
        << "the total did not grow: " << item->label().value_or(item->lastError()).toStdString();

    if (GetParam().returnInAField) {
        xdotool.pressKeyIn(window, QStringLiteral("Return"));
    } else {
        clickAt(kOKPushButton);
    }
    const std::optional<Settings> saved = preferencesAfterOK();
    ASSERT_TRUE(saved.has_value()) << "no preferences file";
    EXPECT_EQ(saved->value(QStringLiteral("WIDTH")), QStringLiteral("41"));
    EXPECT_EQ(saved->value(QStringLiteral("HEIGHT")), QStringLiteral("29"));
    EXPECT_EQ(saved->value(QStringLiteral("METERS")), QStringLiteral("True"));
    EXPECT_GT(saved->value(QStringLiteral("DISTANCE")).toInt(), 0)
        << saved->value(QStringLiteral("DISTANCE")).toStdString();

    // Each sweep across the screen's width now counts 41 cm (less one pixel). The pointer rests
    // after each one, so that a sample sees it.
    const int row = screen.height() - 1;
    xdotool.movePointer(0, row);
    const std::optional<double> before = settledMeters();
    ASSERT_TRUE(before.has_value()) << item->label().value_or(item->lastError()).toStdString();
    const double sweep = 0.41 * (screen.width() - 1) / screen.width();
    double expected = *before;
    for (const int x : {screen.width() - 1, 0}) {
        xdotool.movePointer(x, row);
        expected += sweep;
        std::optional<double> shown;
        ASSERT_TRUE(e2e::pollUntil(
            [&] {
                shown = metersIn(item->label());
                return shown.has_value() && std::abs(*shown - expected) < 0.011;
            },
            3s))
            << "the total went from " << *before << " to " << shown.value_or(-1.0)
            << " meters, not to about " << expected;
    }

    expectQuitsWithZeroOnSigterm();
}

INSTANTIATE_TEST_SUITE_P(WaysToPressOK, SettingsWindowOKTest,
                         ::testing::Values(WayToPressOK{"ClickOnTheButton", false},
                                           WayToPressOK{"ReturnInTheHeightField", true}),
                         [](const auto& way) { return std::string(way.param.name); });

// ---------------------------------------------------------------------------------------------

struct OneChoice {
    const char* name;
    QPoint control;  // clicked before OK
    const char* key; // what the saved file then holds; nothing: the file is deleted
    const char* value;

    friend void PrintTo(const OneChoice& choice, std::ostream* out) { *out << choice.name; }
};

class SettingsWindowChoiceTest : public SettingsWindowFixture,
                                 public ::testing::WithParamInterface<OneChoice> {};

// A click on one of the window's choices, then OK, reaches the file.
TEST_P(SettingsWindowChoiceTest, OKSavesTheChoice) {
    ASSERT_NO_FATAL_FAILURE(openSettingsWindow());
    clickAt(GetParam().control);
    clickAt(kOKPushButton);

    const std::optional<Settings> saved = preferencesAfterOK();
    if (GetParam().key == nullptr) {
        EXPECT_FALSE(QFileInfo::exists(preferencesPath())) << "the file is still there";
    } else {
        ASSERT_TRUE(saved.has_value()) << "no preferences file";
        EXPECT_NE(startUpSettings.value(QString::fromUtf8(GetParam().key)),
                  QString::fromUtf8(GetParam().value));
        EXPECT_EQ(saved->value(QString::fromUtf8(GetParam().key)),
                  QString::fromUtf8(GetParam().value));
    }
    expectQuitsWithZeroOnSigterm();
}

INSTANTIATE_TEST_SUITE_P(
    Choices, SettingsWindowChoiceTest,
    ::testing::Values(
        OneChoice{"Inches", kInchesRadioButton, "METERS", "False"},
        OneChoice{"CheckForUpdateAtLaunch", kCheckForUpdateCheckBox, "CHECKFORUPDATE", "True"},
        OneChoice{"ResetPreferencesAtNextLaunch", kResetPreferencesCheckBox, nullptr, nullptr}),
    [](const auto& choice) { return std::string(choice.param.name); });

// ---------------------------------------------------------------------------------------------

// One of the Edit menu's commands: its place in the menu, the separator not counted, and its
// shortcut.
struct EditCommand {
    int position;
    const char* shortcut;
};
constexpr EditCommand kCopy{2, "ctrl+c"};
constexpr EditCommand kPaste{3, "ctrl+v"};
constexpr EditCommand kSelectAll{5, "ctrl+a"};

struct WayToEdit {
    const char* name;
    bool fromTheMenu; // else with the shortcut

    friend void PrintTo(const WayToEdit& way, std::ostream* out) { *out << way.name; }
};

class SettingsWindowEditTest : public SettingsWindowFixture,
                               public ::testing::WithParamInterface<WayToEdit> {
protected:
    void give(const EditCommand& command) {
        e2e::Xdotool& xdotool = session.xdotool();
        if (!GetParam().fromTheMenu) {
            xdotool.pressKeyIn(window, QString::fromUtf8(command.shortcut));
            return;
        }
        ASSERT_GT(contentTop, 0) << "the window shows no menu bar";
        e2e::ProgramWindows windows(xdotool, program->pid());
        const QList<e2e::WindowId> before = windows.visible();
        xdotool.clickIn(window, QPoint(kEditMenuTitleX, contentTop / 2));
        const std::optional<e2e::WindowId> menu = windows.waitForVisibleOtherThan(before, 3s);
        ASSERT_TRUE(menu.has_value()) << "the Edit menu did not drop down";
        for (int step = 0; step < command.position; ++step) {
            xdotool.pressKey(QStringLiteral("Down"));
        }
        xdotool.pressKey(QStringLiteral("Return"));
        ASSERT_TRUE(windows.waitUntilGone(*menu, 3s)) << "the Edit menu stayed down";
    }
};

// The Edit commands act on the field with the focus: Select all, Copy and Paste carry the
// width typed in one field over to the other, and OK saves both. Chosen from the menu bar, the
// program's own commands do the work; a shortcut may be taken by the field's own editing first.
TEST_P(SettingsWindowEditTest, CopiesTheWidthIntoTheHeightField) {
    ASSERT_NO_FATAL_FAILURE(openSettingsWindow());
    ASSERT_NO_FATAL_FAILURE(typeInto(kWidthTextField, QStringLiteral("57")));
    ASSERT_NO_FATAL_FAILURE(give(kSelectAll));
    ASSERT_NO_FATAL_FAILURE(give(kCopy));
    clickAt(kHeightTextField);
    ASSERT_NO_FATAL_FAILURE(give(kSelectAll));
    ASSERT_NO_FATAL_FAILURE(give(kPaste));
    e2e::captureScreen(session.display(), e2e::testArtifactPath(QStringLiteral(E2E_ARTIFACT_DIR),
                                                                QStringLiteral(".png")));
    session.xdotool().pressKeyIn(window, QStringLiteral("Return"));

    const std::optional<Settings> saved = preferencesAfterOK();
    ASSERT_TRUE(saved.has_value()) << "no preferences file";
    EXPECT_EQ(saved->value(QStringLiteral("WIDTH")), QStringLiteral("57"));
    EXPECT_EQ(saved->value(QStringLiteral("HEIGHT")), QStringLiteral("57"));
    expectQuitsWithZeroOnSigterm();
}

INSTANTIATE_TEST_SUITE_P(WaysToEdit, SettingsWindowEditTest,
                         ::testing::Values(WayToEdit{"WithTheShortcuts", false},
                                           WayToEdit{"FromTheMenuBar", true}),
                         [](const auto& way) { return std::string(way.param.name); });

} // namespace

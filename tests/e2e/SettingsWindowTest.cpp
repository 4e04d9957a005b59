#include "e2e/support/Polling.h"
#include "e2e/support/ProgramExpectations.h"
#include "e2e/support/ProgramSession.h"
#include "e2e/support/ProgramWindows.h"
#include "e2e/support/QtPrinters.h"
#include "e2e/support/ScreenCapture.h"
#include "e2e/support/SettingsWindowDriver.h"
#include "e2e/support/TestArtifacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

using namespace std::chrono_literals;

namespace {

using Table = e2e::SettingsWindowTable;
// The preferences file is named after the program.
constexpr QLatin1String kFileName("PointerOdometer");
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

// The program under openbox with a panel's watcher, and its settings window at hand.
class SettingsWindowTest : public ::testing::Test {
protected:
    // A preferences file as if an earlier run had saved it.
    void storePreferences(const QString& lines) {
        ASSERT_TRUE(session.writePreferences(QStringLiteral("PointerOdometer\n1.0\n").toUtf8() +
                                             lines.toUtf8()));
    }

    QString preferencesPath() const { return session.preferencesPath(kFileName); }

    // Starts the program, waits for the file that start-up writes and for the status item, and
    // opens the settings window from the item's menu, as a person does in the panel.
    void openSettingsWindow() {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_NO_FATAL_FAILURE(settingsWindow.open());
    }

    void startProgram() {
        ASSERT_TRUE(session.startProgram());
        ASSERT_TRUE(e2e::pollUntil(
            [&] { return readPreferences(preferencesPath()).value_or(Settings()).size() == 10; },
            5s))
            << "start-up wrote no preferences file\n"
            << session.program().standardError().toStdString();
        startUpSettings = *readPreferences(preferencesPath());
    }

    // Closing the window with OK saves the preferences: waits until the file differs from
    // what start-up wrote (or is gone) and gives it.
    std::optional<Settings> preferencesAfterOK() {
        EXPECT_TRUE(settingsWindow.waitUntilGone(3s)) << "the settings window stayed open";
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
            .property(settingsWindow.id(), QStringLiteral("WM_NORMAL_HINTS"))
            .value_or(QStringLiteral("no window"));
    }

    void expectQuitsWithZeroOnSigterm() { e2e::expectQuitsWithZeroOn(SIGTERM, session.program()); }

    e2e::ProgramSession session{
        {.windowManager = e2e::WindowManager::Openbox, .panel = e2e::Panel::TestWatcher}};
    e2e::SettingsWindowDriver settingsWindow{session};
    Settings startUpSettings;
};

// ---------------------------------------------------------------------------------------------

struct WayToPressOK {
    const char* name;
    bool returnInAField; // else a click on the button

    // Failure messages name the case rather than dump its bytes.
    friend void PrintTo(const WayToPressOK& way, std::ostream* out) { *out << way.name; }
};

class SettingsWindowOKTest : public SettingsWindowTest,
                             public ::testing::WithParamInterface<WayToPressOK> {
protected:
    // The label once the pointer has rested for a few samples.
    std::optional<double> settledMeters() {
        std::optional<QString> last = session.item().label();
        int unchanged = 0;
        e2e::pollUntil(
            [&] {
                const std::optional<QString> now = session.item().label();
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
    e2e::StatusNotifierItemClient& item = session.item();
    e2e::captureScreen(session.display(), e2e::testArtifactPath(QStringLiteral(E2E_ARTIFACT_DIR),
                                                                QStringLiteral(".png")));

    // Its size hints pin the window to that size: a window manager offers no resizing.
    const QString hints = sizeHints();
    const QString size = QStringLiteral("%1 by %2")
                             .arg(settingsWindow.size().width())
                             .arg(settingsWindow.size().height());
    EXPECT_TRUE(hints.contains(QStringLiteral("minimum size: ") + size) &&
                hints.contains(QStringLiteral("maximum size: ") + size))
        << hints.toStdString();

    ASSERT_NO_FATAL_FAILURE(settingsWindow.typeInto(Table::kWidthTextField, QStringLiteral("41")));
    ASSERT_NO_FATAL_FAILURE(
        settingsWindow.typeInto(Table::kHeightTextField, QStringLiteral("29.8")));

    // Round the screen while the window is open: the total grows.
    const QSize screen = session.screenSize();
    for (const QPoint corner : {QPoint(0, 0), QPoint(screen.width() - 1, screen.height() - 1),
                                QPoint(0, screen.height() - 1)}) {
        xdotool.movePointer(corner.x(), corner.y());
    }
    ASSERT_TRUE(e2e::pollUntil([&] { return metersIn(item.label()).value_or(0.0) >= 0.1; }, 3s))
        << "the total did not grow: " << item.label().value_or(item.lastError()).toStdString();

    if (GetParam().returnInAField) {
        xdotool.pressKeyIn(settingsWindow.id(), QStringLiteral("Return"));
    } else {
        settingsWindow.clickAt(Table::kOKPushButton);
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
    ASSERT_TRUE(before.has_value()) << item.label().value_or(item.lastError()).toStdString();
    const double sweep = 0.41 * (screen.width() - 1) / screen.width();
    double expected = *before;
    for (const int x : {screen.width() - 1, 0}) {
        xdotool.movePointer(x, row);
        expected += sweep;
        std::optional<double> shown;
        ASSERT_TRUE(e2e::pollUntil(
            [&] {
                shown = metersIn(item.label());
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

class SettingsWindowChoiceTest : public SettingsWindowTest,
                                 public ::testing::WithParamInterface<OneChoice> {};

// A click on one of the window's choices, then OK, reaches the file.
TEST_P(SettingsWindowChoiceTest, OKSavesTheChoice) {
    ASSERT_NO_FATAL_FAILURE(openSettingsWindow());
    settingsWindow.clickAt(GetParam().control);
    settingsWindow.clickAt(Table::kOKPushButton);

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
    ::testing::Values(OneChoice{"Inches", Table::kInchesRadioButton, "METERS", "False"},
                      OneChoice{"CheckForUpdateAtLaunch", Table::kCheckForUpdateCheckBox,
                                "CHECKFORUPDATE", "True"},
                      OneChoice{"ResetPreferencesAtNextLaunch", Table::kResetPreferencesCheckBox,
                                nullptr, nullptr}),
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

class SettingsWindowEditTest : public SettingsWindowTest,
                               public ::testing::WithParamInterface<WayToEdit> {
protected:
    void give(const EditCommand& command) {
        e2e::Xdotool& xdotool = session.xdotool();
        if (!GetParam().fromTheMenu) {
            xdotool.pressKeyIn(settingsWindow.id(), QString::fromUtf8(command.shortcut));
            return;
        }
        ASSERT_GT(settingsWindow.contentTop(), 0) << "the window shows no menu bar";
        e2e::ProgramWindows windows(xdotool, session.program().pid());
        const QList<e2e::WindowId> before = windows.visible();
        xdotool.clickIn(settingsWindow.id(),
                        QPoint(kEditMenuTitleX, settingsWindow.contentTop() / 2));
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
    ASSERT_NO_FATAL_FAILURE(settingsWindow.typeInto(Table::kWidthTextField, QStringLiteral("57")));
    ASSERT_NO_FATAL_FAILURE(give(kSelectAll));
    ASSERT_NO_FATAL_FAILURE(give(kCopy));
    settingsWindow.clickAt(Table::kHeightTextField);
    ASSERT_NO_FATAL_FAILURE(give(kSelectAll));
    ASSERT_NO_FATAL_FAILURE(give(kPaste));
    e2e::captureScreen(session.display(), e2e::testArtifactPath(QStringLiteral(E2E_ARTIFACT_DIR),
                                                                QStringLiteral(".png")));
    session.xdotool().pressKeyIn(settingsWindow.id(), QStringLiteral("Return"));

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

// ---------------------------------------------------------------------------------------------

// The settings window under a window manager, which frames it, places it, minimises it and
// offers to close it.
class WindowManagerTest : public SettingsWindowTest {
protected:
    // The frame's borders as openbox announces them: left, right, top (the title bar), bottom.
    QList<int> frameExtents() {
        const QString printed =
            session.xprop()
                .property(settingsWindow.id(), QStringLiteral("_NET_FRAME_EXTENTS"))
                .value_or(QString());
        static const QRegularExpression numbers(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
        const QRegularExpressionMatch match = numbers.match(printed);
        if (!match.hasMatch()) {
            ADD_FAILURE() << "no frame: " << printed.toStdString();
            return {0, 0, 0, 0};
        }
        return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                match.captured(4).toInt()};
    }

    // Drags the window by its title bar, as a person moves it, until its content stands at the
    // target. A press that comes before openbox has framed the window shown again is tried
    // again, as a person would.
    ::testing::AssertionResult dragTitleBarTo(QPoint target) {
        const auto number = [](int value) { return QString::number(value); };
        for (int attempt = 0; attempt < 3; ++attempt) {
            const QPoint now = settingsWindow.contentOrigin();
            const QPoint grip = now + QPoint(settingsWindow.scaled(100),
                                             -settingsWindow.contentTop() - frameExtents()[2] / 2);
            const QPoint to = grip + (target - now);
            // At a person's pace: openbox takes the pointer over once the drag has begun.
            const QString pause = QStringLiteral("0.1");
            session.xdotool().run({QStringLiteral("mousemove"), number(grip.x()), number(grip.y()),
                                   QStringLiteral("mousedown"), QStringLiteral("1"),
                                   QStringLiteral("sleep"), pause, QStringLiteral("mousemove"),
                                   number(grip.x() + 10), number(grip.y() + 10),
                                   QStringLiteral("sleep"), pause, QStringLiteral("mousemove"),
                                   number(to.x()), number(to.y()), QStringLiteral("sleep"), pause,
                                   QStringLiteral("mouseup"), QStringLiteral("1")});
            // A busy machine may take a while to draw the move.
            if (e2e::pollUntil([&] { return settingsWindow.contentOrigin() == target; }, 5s)) {
                return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure()
               << "the drag to " << ::testing::PrintToString(target) << " left the window at "
               << ::testing::PrintToString(settingsWindow.contentOrigin());
    }

    std::optional<Settings> pressOK() {
        settingsWindow.clickAt(Table::kOKPushButton);
        return preferencesAfterOK();
    }

    QString positionIn(const std::optional<Settings>& saved) {
        return saved.value_or(Settings()).value(QStringLiteral("MAINWINDOWLEFT")) +
               QLatin1Char(',') + saved.value_or(Settings()).value(QStringLiteral("MAINWINDOWTOP"));
    }
};

// Where the window manager puts a new window is not the person's choice: OK keeps no position.
// A drag on the title bar is, and OK stores where the content then stands.
TEST_F(WindowManagerTest, StoresTheUsersMoveButNotTheWindowManagersPlacement) {
    ASSERT_NO_FATAL_FAILURE(openSettingsWindow());
    const QPoint placed = settingsWindow.contentOrigin();
    EXPECT_GT(placed.x(), 0) << "the window manager placed nothing";
    const std::optional<Settings> saved = pressOK();
    EXPECT_EQ(positionIn(saved), QStringLiteral("-1,-1"));

    ASSERT_NO_FATAL_FAILURE(settingsWindow.open());
    EXPECT_EQ(settingsWindow.contentOrigin(), placed) << "shown again, it comes back where it was";
    const QPoint moved = placed - QPoint(150, 40);
    ASSERT_TRUE(dragTitleBarTo(moved));
    startUpSettings = saved.value_or(Settings());
    EXPECT_EQ(positionIn(pressOK()), QStringLiteral("%1,%2").arg(moved.x()).arg(moved.y()));
    expectQuitsWithZeroOnSigterm();
}

// Minimise is the window's only title-bar button; Preferences brings the window back.
TEST_F(WindowManagerTest, PreferencesBringsBackAMinimisedWindow) {
    ASSERT_NO_FATAL_FAILURE(openSettingsWindow());
    ASSERT_TRUE(session.xdotool().run(
        {QStringLiteral("windowminimize"), QString::number(settingsWindow.id())}));
    ASSERT_TRUE(settingsWindow.waitUntilGone(3s)) << "the window did not minimise";

    ASSERT_NO_FATAL_FAILURE(settingsWindow.open());
    EXPECT_TRUE(session.xprop()
                    .property(settingsWindow.id(), QStringLiteral("WM_STATE"))
                    .value_or(QString())
                    .contains(QStringLiteral("Normal")));
    expectQuitsWithZeroOnSigterm();
}

// The close button that the window manager draws anyway, or Alt+F4, hides the window as it is:
// nothing is applied or saved, and the typed text is still there when it comes back.
TEST_F(WindowManagerTest, ACloseRequestHidesTheWindowAsItIs) {
    ASSERT_NO_FATAL_FAILURE(openSettingsWindow());
    ASSERT_NO_FATAL_FAILURE(settingsWindow.typeInto(Table::kWidthTextField, QStringLiteral("41")));
    session.xdotool().pressKeyIn(settingsWindow.id(), QStringLiteral("alt+F4"));
    EXPECT_TRUE(settingsWindow.waitUntilGone(3s)) << "the window stayed open";
    EXPECT_TRUE(session.program().isRunning());
    EXPECT_EQ(readPreferences(preferencesPath()), startUpSettings) << "the close saved something";

    ASSERT_NO_FATAL_FAILURE(settingsWindow.open());
    const std::optional<Settings> saved = pressOK();
    EXPECT_EQ(saved.value_or(Settings()).value(QStringLiteral("WIDTH")), QStringLiteral("41"));
    expectQuitsWithZeroOnSigterm();
}

struct StoredPosition {
    const char* name;
    int left;
    int top;

    friend void PrintTo(const StoredPosition& position, std::ostream* out) {
        *out << position.name;
    }
};

class SettingsWindowPositionTest : public WindowManagerTest,
                                   public ::testing::WithParamInterface<StoredPosition> {};

// A stored left edge alone is applied to the window manager's placement, which keeps its top.
// A position off every screen brings the whole window onto the screen, the least way. Either
// way the stored position stays as it was until the person moves the window.
TEST_P(SettingsWindowPositionTest, OpensAtTheStoredEdgesWithinReach) {
    const StoredPosition& stored = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        storePreferences(QStringLiteral("MAINWINDOWLEFT = %1\nMAINWINDOWTOP = %2\n")
                             .arg(stored.left)
                             .arg(stored.top)));
    ASSERT_NO_FATAL_FAILURE(openSettingsWindow());
    const QSize screen = session.screenSize();
    const QList<int> frame = frameExtents();
    QPoint at;
    const bool settled = e2e::pollUntil(
        [&] {
            at = settingsWindow.contentOrigin();
            return stored.left < screen.width()
                       ? at.x() == stored.left
                       : at.x() + settingsWindow.size().width() + frame[1] == screen.width();
        },
        3s);
    EXPECT_TRUE(settled) << "the content stands at " << at.x() << ", " << at.y();
    if (stored.top < 0) {
        EXPECT_GT(at.y(), frame[2] + 20) << "the top was not left to the window manager";
    } else {
        EXPECT_EQ(at.y(), stored.top);
    }
    EXPECT_EQ(positionIn(pressOK()), QStringLiteral("%1,%2").arg(stored.left).arg(stored.top));
    expectQuitsWithZeroOnSigterm();
}

INSTANTIATE_TEST_SUITE_P(Positions, SettingsWindowPositionTest,
                         ::testing::Values(StoredPosition{"LeftOnly", 100, -1},
                                           StoredPosition{"OffTheScreen", 3000, 100}),
                         [](const auto& position) { return std::string(position.param.name); });

// ---------------------------------------------------------------------------------------------

// A text of the window and the room that the table gives it, besides which the control draws
// something of its own (a check box's box, a field's or a button's frame) about this wide.
struct TableText {
    QString text;
    QRect room;
    enum Beside { Nothing, Frame, Indicator } beside;
};

// The desktop's font, as a GNOME, MATE or XFCE desktop sets it for GTK, through Qt's GTK
// platform theme, as a person's desktop runs the program.
class DesktopFontTest : public SettingsWindowTest {
protected:
    static constexpr const char* kFamily = "DejaVu Sans";
    static constexpr int kPoints = 11;

    DesktopFontTest() {
        const QString folder = session.home().filePath(QStringLiteral(".config/gtk-3.0"));
        QDir().mkpath(folder);
        QFile settings(folder + QStringLiteral("/settings.ini"));
        if (settings.open(QIODevice::WriteOnly)) {
            settings.write(QStringLiteral("[Settings]\ngtk-font-name=%1 %2\n")
                               .arg(QLatin1String(kFamily))
                               .arg(kPoints)
                               .toUtf8());
        }
        session.environment().set(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
    }

    // Each text's width and the font's line height, as Qt lays the text out in that font.
    std::optional<QList<QSize>> extentsOf(const QStringList& texts) {
        QProcess measure;
        measure.start(QStringLiteral(TEXT_EXTENT_EXECUTABLE),
                      QStringList{QLatin1String(kFamily), QString::number(kPoints)} + texts);
        if (!measure.waitForFinished(10000) || measure.exitCode() != 0) {
            return std::nullopt;
        }
        QList<QSize> extents;
        for (const QString& line :
             QString::fromUtf8(measure.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            const QStringList numbers = line.split(QLatin1Char(' '));
            if (numbers.size() == 2) {
                extents.append(QSize(numbers[0].toInt(), numbers[1].toInt()));
            }
        }
        return extents.size() == texts.size() ? std::optional(extents) : std::nullopt;
    }
};

// At an 11-point desktop font every text fits its control: the window takes the scale at
// which the longest caption, the unit, a five-character number in the fields and the line
// height fit their rooms.
TEST_F(DesktopFontTest, EveryTextIsWholeAtTheDesktopsFont) {
    ASSERT_NO_FATAL_FAILURE(openSettingsWindow());
    settingsWindow.clickAt(Table::kWidthTextField);
    e2e::captureScreen(session.display(), e2e::testArtifactPath(QStringLiteral(E2E_ARTIFACT_DIR),
                                                                QStringLiteral(".png")));
    const QList<TableText> texts{
        {QStringLiteral("Units"), {10, 10, 290, 20}, TableText::Nothing},
        {QStringLiteral("Centimeters."), {20, 30, 130, 20}, TableText::Indicator},
        {QStringLiteral("Inches."), {160, 30, 130, 20}, TableText::Indicator},
        {QStringLiteral("Screen dimensions"), {10, 70, 290, 20}, TableText::Nothing},
        {QStringLiteral("Width:"), {20, 90, 60, 20}, TableText::Nothing},
        {QStringLiteral("33.75"), {90, 90, 30, 20}, TableText::Frame},
        {QStringLiteral("cm"), {130, 90, 20, 20}, TableText::Nothing},
        {QStringLiteral("Height:"), {160, 90, 60, 20}, TableText::Nothing},
        {QStringLiteral("You have already covered"), {20, 150, 270, 20}, TableText::Nothing},
        {QStringLiteral("0.00 meters."), {20, 180, 180, 20}, TableText::Nothing},
        {QStringLiteral("Reset"), {210, 180, 80, 20}, TableText::Frame},
        {QStringLiteral("Add to the Login Items to launch automatically at startup."),
         {10, 250, 290, 30},
         TableText::Indicator},
        {QStringLiteral("Automatically check for update at launch."),
         {10, 290, 290, 30},
         TableText::Indicator},
        {QStringLiteral("Reset the preferences at next launch."),
         {10, 330, 290, 30},
         TableText::Indicator},
        {QStringLiteral("OK"), {250, 370, 50, 20}, TableText::Frame},
    };
    QStringList strings;
    for (const TableText& text : texts) {
        strings.append(text.text);
    }
    const std::optional<QList<QSize>> extents = extentsOf(strings);
    ASSERT_TRUE(extents.has_value()) << "the texts could not be measured";
    // Under a 9-point font nothing needs a scale this large: the desktop's font is in use.
    EXPECT_GT(settingsWindow.scale(), 1.5) << "at scale " << settingsWindow.scale();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const TableText& text = texts[i];
        const QSize extent = (*extents)[i];
        const int besides = text.beside == TableText::Indicator ? extent.height()
                            : text.beside == TableText::Frame   ? 4
                                                                : 0;
        EXPECT_LE(extent.width() + besides, settingsWindow.scaled(text.room.width()))
            << text.text.toStdString() << " is cut at scale " << settingsWindow.scale();
        EXPECT_LE(extent.height(), settingsWindow.scaled(text.room.height()))
            << text.text.toStdString() << " is cut at scale " << settingsWindow.scale();
    }
    expectQuitsWithZeroOnSigterm();
}

} // namespace

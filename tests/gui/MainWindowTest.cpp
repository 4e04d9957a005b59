/*
 * Drives the settings window of the started program: its table of controls, its focus chain, the
 * values it reads from and writes to the preferences, and its size on small screens and with large
 * fonts. Each test loads a preferences text through the fixture and opens the window through the
 * mainWindow accessor. It then acts through platform controls or raw Qt events and checks control
 * texts, the PreferencesModule globals, the App's derived fields and the saved file. Tests that
 * loop put changed globals such as distance_ and resetPreferences_ back before their next round.
 */
#include "core/MainWindow.h"

#include "core/App.h"
#include "core/ResetPreferencesContainerControl.h"
#include "core/StartUp.h"
#include "gui/StartedProgramFixture.h"
#include "platform/CheckBox.h"
#include "platform/ContainerControl.h"
#include "platform/GroupBox.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/TextField.h"
#include "platform/WindowRegistry.h"
#include "platform/WindowScale.h"
#include "prefs/CommonPreferencesModule.h"
#include "prefs/PreferencesModule.h"
#include "services/AddToLoginItemsContainerControl.h"
#include "services/CheckForUpdateContainerControl.h"
#include "support/EventLoop.h"
#include "support/TestRuntime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace prefs = PreferencesModule;

// The program after start-up, with the settings window at hand.
class MainWindowTest : public StartedProgramFixture {
protected:
    // A 1000 by 800 screen is the divisor behind the per-pixel factors checked after OK; the
    // pointer starts away from where later tests move it.
    MainWindowTest() {
        desktop().screen = {1000, 800};
        desktop().pointer = {10, 20};
    }
};

// The desktop's font for the time of a test.
class DesktopFontForTheTest {
public:
    // Swaps the application font for one of the given point size in the same family, and puts the
    // previous font back when the scope ends. Copying is deleted so the old font cannot be
    // restored twice.
    explicit DesktopFontForTheTest(int points) : previous_(QApplication::font()) {
        QApplication::setFont(QFont(previous_.family(), points));
    }
    ~DesktopFontForTheTest() { QApplication::setFont(previous_); }
    DesktopFontForTheTest(const DesktopFontForTheTest&) = delete;
    DesktopFontForTheTest& operator=(const DesktopFontForTheTest&) = delete;

private:
    QFont previous_;
};

// Width and height once shown.
std::pair<int, int> shownSize(MainWindow& window) {
    // Shown first, so the size read is the one the window takes on screen.
    window.Show();
    return {window.Width(), window.Height()};
}

// The frame, menu bar included, within the available area of the window's screen.
::testing::AssertionResult onItsScreen(const platform::Window& window) {
    const QWidget* widget = window.NativeWidget();
    // frameGeometry includes the title bar, and availableGeometry leaves out panels. Only the
    // sizes are compared, not where the frame sits.
    const QRect frame = widget->frameGeometry();
    const QRect area = widget->screen()->availableGeometry();
    if (frame.width() > area.width() || frame.height() > area.height()) {
        return ::testing::AssertionFailure() << frame.width() << "x" << frame.height() << " on "
                                             << area.width() << "x" << area.height();
    }
    return ::testing::AssertionSuccess();
}

TEST_F(MainWindowTest, ANewWindowHasItsControlsTextsAndHelpTags) {
    load();
    MainWindow& window = mainWindow();
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(window.Title(), "");
    EXPECT_EQ(window.Width(), 310);
    EXPECT_EQ(window.Height(), 400);
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(window.NativeWidget()->minimumSize(), window.NativeWidget()->maximumSize());
    EXPECT_FALSE(window.HasCloseButton());

    struct Row {
        const char* name;
        int left, top, width, height, tab;
        const char* parent;
        const char* text;
        const char* helpTag;
    };
    // Rows follow the order of Controls().All(). The tab index counts within each parent, so
    // WidthLabel is 0 inside ScreenGroupBox. An empty text expects empty text; a null text marks
    // the container controls, whose text is not checked.
    const std::vector<Row> rows{
        {"UnitsGroupBox", 10, 10, 290, 50, 0, "", "Units", ""},
        {"CentimetersRadioButton", 20, 30, 130, 20, 0, "UnitsGroupBox", "Centimeters.",
         "Click to measure distances in meters"},
        {"InchesRadioButton", 160, 30, 130, 20, 1, "UnitsGroupBox", "Inches.",
         "Click to measure distances in feet"},
        {"ScreenGroupBox", 10, 70, 290, 50, 1, "", "Screen dimensions", ""},
        {"WidthLabel", 20, 90, 60, 20, 0, "ScreenGroupBox", "Width:", ""},
        {"WidthTextField", 90, 90, 30, 20, 1, "ScreenGroupBox", "32",
         "Enter the width of your screen"},
        {"WidthUnitLabel", 130, 90, 20, 20, 2, "ScreenGroupBox", "", ""},
        {"HeightLabel", 160, 90, 60, 20, 3, "ScreenGroupBox", "Height:", ""},
        {"HeightTextField", 230, 90, 30, 20, 4, "ScreenGroupBox", "24",
         "Enter the height of your screen"},
        {"HeightUnitLabel", 270, 90, 20, 20, 5, "ScreenGroupBox", "", ""},
        {"DistanceGroupBox", 10, 130, 290, 110, 2, "", "Accumulated distance", ""},
        {"CoveredLabel", 20, 150, 270, 20, 0, "DistanceGroupBox", "You have already covered", ""},
        {"DistanceLabel", 20, 180, 180, 20, 1, "DistanceGroupBox", "",
         "This is the distance covered by your mouse"},
        {"ResetPushButton", 210, 180, 80, 20, 2, "DistanceGroupBox", "Reset",
         "Reset the distance covered by your mouse to zero"},
        {"ResetDayLabel", 20, 210, 270, 20, 3, "DistanceGroupBox", "", "Reset day"},
        {"MainAddToLoginItemsContainerControl", 10, 250, 290, 30, 3, "", nullptr, ""},
        {"MainCheckForUpdateContainerControl", 10, 290, 290, 30, 4, "", nullptr, ""},
        {"MainResetPreferencesContainerControl", 10, 330, 290, 30, 5, "", nullptr, ""},
        {"OKPushButton", 250, 370, 50, 20, 6, "", "OK", ""},
    };
    const auto& controls = window.Controls().All();
    // Asserted, so the loop below never indexes past either list.
    ASSERT_EQ(controls.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const platform::Control& control = *controls[i];
        EXPECT_EQ(control.Name(), row.name);
        EXPECT_EQ(control.Left(), row.left) << row.name;
        EXPECT_EQ(control.Top(), row.top) << row.name;
        EXPECT_EQ(control.Width(), row.width) << row.name;
        EXPECT_EQ(control.Height(), row.height) << row.name;
        EXPECT_EQ(control.TabIndex(), row.tab) << row.name;
        EXPECT_EQ(control.Parent() != nullptr ? control.Parent()->Name() : "", row.parent)
            << row.name;
        EXPECT_EQ(control.HelpTag(), row.helpTag) << row.name;
        EXPECT_TRUE(control.Enabled()) << row.name;
        if (row.text == nullptr) {
            continue;
        }
        std::string text;
        // Each kind of control keeps its text under a different accessor; a control that matches
        // none leaves text empty.
        if (const auto* box = dynamic_cast<const platform::GroupBox*>(&control)) {
            text = box->Caption();
        } else if (const auto* radio = dynamic_cast<const platform::RadioButton*>(&control)) {
            text = radio->Caption();
        } else if (const auto* label = dynamic_cast<const platform::Label*>(&control)) {
            text = label->Text();
        } else if (const auto* field = dynamic_cast<const platform::TextField*>(&control)) {
            text = field->Text();
        } else if (const auto* button = dynamic_cast<const platform::PushButton*>(&control)) {
            text = button->Caption();
        }
        EXPECT_EQ(text, row.text) << row.name;
    }
    EXPECT_TRUE(window.CentimetersRadioButton().Value());
    EXPECT_FALSE(window.InchesRadioButton().Value());
    EXPECT_TRUE(window.OKPushButton().Default());
    EXPECT_FALSE(window.ResetPushButton().Default());
}

TEST_F(MainWindowTest, TabOrderFollowsTheTableWithinEachParent) {
    load();
    MainWindow& window = mainWindow();
    const std::vector<QWidget*> expected{
        window.CentimetersRadioButton().NativeWidget(),
        window.InchesRadioButton().NativeWidget(),
        window.WidthTextField().NativeWidget(),
        window.HeightTextField().NativeWidget(),
        window.ResetPushButton().NativeWidget(),
        window.MainAddToLoginItemsContainerControl().AddCheckBox().NativeWidget(),
        window.MainCheckForUpdateContainerControl().CheckCheckBox().NativeWidget(),
        window.MainResetPreferencesContainerControl().ResetCheckBox().NativeWidget(),
        window.OKPushButton().NativeWidget(),
    };
    // The focus chain also passes widgets with no Tab focus, such as labels and group boxes, so
    // those are skipped. Reaching null ends the walk and fails the check.
    for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
        QWidget* next = expected[i]->nextInFocusChain();
        while (next != nullptr && next != expected[i + 1] &&
               (next->focusPolicy() & Qt::TabFocus) == 0) {
            next = next->nextInFocusChain();
        }
        EXPECT_EQ(next, expected[i + 1]) << "after tab stop " << i;
    }
}

TEST_F(MainWindowTest, TheAccessorGivesTheSameWindowUntilItCloses) {
    load();
    MainWindow* first = &mainWindow();
    first->Show();
    first->OKPushButton().Push();
    EXPECT_FALSE(first->Visible());
    // OK only hides the window, so the accessor returns the same object; Event_Close then removes
    // it from the registry.
    EXPECT_EQ(&mainWindow(), first);
    app().Event_Close();
    EXPECT_EQ(test_.runtime().Windows().Find("MainWindow.MainWindow"), nullptr);
}

TEST_F(MainWindowTest, OpeningShowsTheStoredValues) {
    // With METERS False the stored distance of 120 is read as inches: 120 / 12 = 10.00 feet, and
    // both unit labels say in.
    load("METERS = False\nWIDTH = 13\nHEIGHT = 10\nDISTANCE = 120\n"
         "RESETDAY = ( Monday, 1 June 2026 )\n");
    MainWindow& window = mainWindow();
    window.Show();
    EXPECT_EQ(window.Title(), "PointerOdometer");
    EXPECT_TRUE(window.InchesRadioButton().Value());
    EXPECT_FALSE(window.CentimetersRadioButton().Value());
    EXPECT_EQ(window.WidthTextField().Text(), "13");
    EXPECT_EQ(window.HeightTextField().Text(), "10");
    EXPECT_EQ(window.WidthUnitLabel().Text(), "in");
    EXPECT_EQ(window.HeightUnitLabel().Text(), "in");
    EXPECT_EQ(window.DistanceLabel().Text(), "10.00 feet.");
    EXPECT_EQ(window.ResetDayLabel().Text(), "( Monday, 1 June 2026 )");
}

TEST_F(MainWindowTest, SwitchingUnitsConvertsNothing) {
    // The stored 1000 is shown as 1000 / 100 = 10.00 meters, or read as inches as 1000 / 12 =
    // 83.33 feet. Each switch relabels the total and must leave distance_ at 1000.
    load("DISTANCE = 1000\n");
    MainWindow& window = mainWindow();
    window.Show();
    EXPECT_EQ(window.DistanceLabel().Text(), "10.00 meters.");
    struct Switch {
        platform::RadioButton* button;
        const char* distance;
        const char* unit;
        bool meters;
    };
    for (const Switch s : {Switch{&window.InchesRadioButton(), "83.33 feet.", "in", false},
                           Switch{&window.CentimetersRadioButton(), "10.00 meters.", "cm", true}}) {
        // Clicked through Qt so the toggle goes through the same signal path as a user's click.
        qobject_cast<QAbstractButton*>(s.button->NativeWidget())->click();
        EXPECT_EQ(window.DistanceLabel().Text(), s.distance);
        EXPECT_EQ(window.WidthUnitLabel().Text(), s.unit);
        EXPECT_EQ(prefs::areMeters_, s.meters);
        EXPECT_DOUBLE_EQ(prefs::distance_, 1000.0);
    }
}

TEST_F(MainWindowTest, ResetClearsTheTotalAndRecordsToday) {
    // Runs once per unit. Event_Close and a short event loop run between rounds so the next load
    // opens a fresh window.
    for (const bool meters : {true, false}) {
        load(meters ? "DISTANCE = 5000\n" : "DISTANCE = 5000\nMETERS = False\n");
        MainWindow& window = mainWindow();
        window.Show();
        window.ResetPushButton().Push();
        EXPECT_EQ(window.DistanceLabel().Text(), meters ? "0.00 meters." : "0.00 feet.");
        EXPECT_DOUBLE_EQ(prefs::distance_, 0.0);
        EXPECT_EQ(window.ResetDayLabel().Text(), "( Saturday, December 12, 2026 )");
        EXPECT_EQ(prefs::resetDay_, "( Saturday, December 12, 2026 )");
        app().Event_Close();
        runEventLoopFor(std::chrono::milliseconds(10));
    }
}

TEST_F(MainWindowTest, OKAppliesTheTypedDimensionsHidesAndSaves) {
    load("DISTANCE = 77.4\n");
    MainWindow& window = mainWindow();
    window.Show();
    // Width and height store only the whole part, cut toward zero: 33.7 gives 33 and −5.9 gives
    // −5. The per-pixel factors use the full typed text over the screen size, 33.7 / 1000 and −5.9
    // / 800, and the field keeps 33.7.
    window.WidthTextField().SetText("33.7");
    window.HeightTextField().SetText("-5.9");
    // Moving the pointer before OK makes 640, 480 the new starting point, so the jump is not added
    // and the distance stays 77.4.
    desktop().pointer = {640, 480};
    window.OKPushButton().Push();

    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(prefs::centimetersOrInchesWidth_, 33);
    EXPECT_EQ(prefs::centimetersOrInchesHeight_, -5);
    EXPECT_DOUBLE_EQ(app().centimetersOrInchesPerPixelWidth_, 33.7 / 1000);
    EXPECT_DOUBLE_EQ(app().centimetersOrInchesPerPixelHeight_, -5.9 / 800);
    EXPECT_EQ(app().oldMouseX_, 640);
    EXPECT_EQ(app().oldMouseY_, 480);
    EXPECT_DOUBLE_EQ(prefs::distance_, 77.4);
    EXPECT_EQ(window.WidthTextField().Text(), "33.7");
    // The file keeps the total rounded to a whole number: 77.4 is written as 77.
    EXPECT_NE(saved().find("\nWIDTH = 33\nHEIGHT = -5\nDISTANCE = 77\n"), std::string::npos)
        << saved();
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(MainWindowTest, TextThatIsNoNumberGivesZeroAndAnEmptyScreenStaysFinite) {
    load();
    // A 0 by 0 screen would make the per-pixel division blow up; both factors must come out as 0.
    desktop().screen = {0, 0};
    MainWindow& window = mainWindow();
    window.Show();
    window.WidthTextField().SetText("abc");
    // 1e400 is beyond double range; the stored height must saturate at the largest int64, while
    // abc gives 0.
    window.HeightTextField().SetText("1e400");
    window.OKPushButton().Push();
    EXPECT_EQ(prefs::centimetersOrInchesWidth_, 0);
    EXPECT_EQ(prefs::centimetersOrInchesHeight_, std::numeric_limits<std::int64_t>::max());
    EXPECT_DOUBLE_EQ(app().centimetersOrInchesPerPixelWidth_, 0.0);
    EXPECT_DOUBLE_EQ(app().centimetersOrInchesPerPixelHeight_, 0.0);
}

// The edges written to the file, and whether the window is expected to move to each one.
struct PositionCase {
    std::int64_t storedLeft;
    std::int64_t storedTop;
    bool leftSet;
    bool topSet;
};

class StoredPositionTest : public MainWindowTest,
                           public ::testing::WithParamInterface<PositionCase> {};

TEST_P(StoredPositionTest, OpeningMovesOnlyToStoredEdgesAndRecordsNothing) {
    const PositionCase& c = GetParam();
    load("MAINWINDOWLEFT = " + std::to_string(c.storedLeft) +
         "\nMAINWINDOWTOP = " + std::to_string(c.storedTop) + "\n");
    MainWindow& window = mainWindow();
    // The defaults are read before Show, so they are the window's own placement.
    const std::int64_t defaultLeft = window.Left();
    const std::int64_t defaultTop = window.Top();
    window.Show();
    // A short event loop lets any moves from showing the window take effect before the position is
    // read.
    runEventLoopFor(std::chrono::milliseconds(20));
    EXPECT_EQ(window.Left(), c.leftSet ? c.storedLeft : defaultLeft);
    EXPECT_EQ(window.Top(), c.topSet ? c.storedTop : defaultTop);
    // The window's own moves are not the user's.
    EXPECT_EQ(prefs::mainWindowLeft_, c.storedLeft);
    EXPECT_EQ(prefs::mainWindowTop_, c.storedTop);

    // Moves made after opening are recorded at once in the preference globals.
    window.SetLeft(123);
    window.SetTop(45);
    EXPECT_EQ(prefs::mainWindowLeft_, 123);
    EXPECT_EQ(prefs::mainWindowTop_, 45);
}

// −1 leaves the default edge in place, while 0 counts as a stored edge.
INSTANTIATE_TEST_SUITE_P(Positions, StoredPositionTest,
                         // 0 is an edge; a top of 0 would put the menu bar above the screen.
                         ::testing::Values(PositionCase{-1, -1, false, false},
                                           PositionCase{0, 100, true, true},
                                           PositionCase{100, -1, true, false}));

TEST_F(MainWindowTest, ResetOptionDecidesWhatOKDoesWithTheFile) {
    struct OptionCase {
        std::vector<bool> clicks;
        bool fileAfterOK;
    };
    // One click ticks the box, and OK must delete the file; a second click unticks it, and OK must
    // save the file again.
    for (const OptionCase& c : {OptionCase{{true}, false}, OptionCase{{true, false}, true}}) {
        load();
        // Saved first, so a file exists and its deletion can be seen.
        prefs::savePreferences();
        ASSERT_TRUE(std::filesystem::exists(preferencesFile()));
        MainWindow& window = mainWindow();
        window.Show();
        platform::CheckBox& box = window.MainResetPreferencesContainerControl().ResetCheckBox();
        for (const bool tick : c.clicks) {
            qobject_cast<QAbstractButton*>(box.NativeWidget())->click();
            EXPECT_EQ(box.Value(), tick);
            EXPECT_EQ(prefs::resetPreferences_, tick);
        }
        window.OKPushButton().Push();
        EXPECT_EQ(std::filesystem::exists(preferencesFile()), c.fileAfterOK);
        app().Event_Close();
        runEventLoopFor(std::chrono::milliseconds(10));
        // resetPreferences_ is a global; it is cleared so the next round starts unticked.
        prefs::resetPreferences_ = false;
    }
}

// Window managers draw a close button anyway: it hides the window as it is, applying and
// saving nothing, and Preferences brings the same window back.
TEST_F(MainWindowTest, TheWindowManagersCloseHidesItAsItIs) {
    load();
    std::filesystem::remove(preferencesFile());
    MainWindow& window = mainWindow();
    window.Show();
    window.WidthTextField().SetText("57");
    window.InchesRadioButton().SetValue(true);
    // close() returns false because the close is refused, and the window is only hidden.
    EXPECT_FALSE(window.NativeWidget()->close());
    EXPECT_FALSE(window.Visible());
    // 32 is the width the window shows by default, so the typed 57 was not applied.
    EXPECT_EQ(prefs::centimetersOrInchesWidth_, 32) << "nothing was applied";
    EXPECT_FALSE(std::filesystem::exists(preferencesFile())) << "nothing was saved";

    EXPECT_EQ(&mainWindow(), &window);
    window.Show();
    EXPECT_TRUE(window.Visible());
    // The same window returns with the typed text still in its field.
    EXPECT_EQ(window.WidthTextField().Text(), "57");
}

TEST_F(MainWindowTest, ShowBringsBackAMinimisedWindow) {
    load();
    MainWindow& window = mainWindow();
    window.Show();
    window.NativeWidget()->showMinimized();
    ASSERT_TRUE(window.NativeWidget()->isMinimized());
    // Show must restore a minimised window, not just leave it visible and minimised.
    window.Show();
    EXPECT_FALSE(window.NativeWidget()->isMinimized());
    EXPECT_TRUE(window.Visible());
}

TEST_F(MainWindowTest, ReturnPressesOKAndPointingBringsTheProgramForward) {
    load();
    MainWindow& window = mainWindow();
    window.Show();
    const int before = desktop().activations;
    // The pointer entering the window must activate the program exactly once.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(window.NativeWidget(), &enter);
    EXPECT_EQ(desktop().activations, before + 1);

    QKeyEvent returnKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return in a text field triggers the default OK button, which hides the window.
    QApplication::sendEvent(window.WidthTextField().NativeWidget(), &returnKey);
    EXPECT_FALSE(window.Visible());
}

TEST_F(MainWindowTest, QuittingBeforeItWasEverShownClosesAHiddenWindowAndSaves) {
    // Event_Open alone creates the window without showing it. Quitting must still remove it and
    // write the file that was deleted just before.
    app().Event_Open();
    std::filesystem::remove(preferencesFile());
    app().Event_Close();
    EXPECT_EQ(test_.runtime().Windows().Find("MainWindow.MainWindow"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(preferencesFile()));
}

// Screen sizes far beyond any screen give steps too long to square, and a total that would
// pass the largest number there is: it stays finite, and neither the panel nor the file says
// "inf".
TEST_F(MainWindowTest, HugeTypedDimensionsNeverMakeTheTotalInfinite) {
    // 1e200 makes each squared step overflow, and 1e400 is already infinite when read as a double.
    for (const char* typed : {"1e200", "1e400"}) {
        app().Event_Open();
        MainWindow& window = mainWindow();
        window.Show();
        window.WidthTextField().SetText(typed);
        window.HeightTextField().SetText(typed);
        window.OKPushButton().Push();
        for (int step = 1; step <= 20; ++step) {
            // The pointer jumps between the opposite corners, 0, 0 and 1000, 800, so each of the
            // 20 updates adds a full diagonal.
            desktop().pointer = {step % 2 == 0 ? 0 : 1000, step % 2 == 0 ? 0 : 800};
            app().updateStatusItem();
        }
        const double total = prefs::distance_;
        // The total must stay finite and still pass 1e200, so no step may be lost or become
        // infinite.
        EXPECT_TRUE(std::isfinite(total) && total > 1e200) << typed << ": " << total;
        ASSERT_NE(desktop().statusItem, nullptr);
        for (const std::string& title : desktop().statusItem->titles) {
            EXPECT_EQ(title.find("inf"), std::string::npos) << typed << ": " << title;
        }
        app().Event_Close();
        runEventLoopFor(std::chrono::milliseconds(10));
        EXPECT_EQ(saved().find("inf"), std::string::npos) << typed << ": " << saved();
        // The dictionary is dropped so that the load reads the file written by the close, not what
        // stayed in memory.
        CommonPreferencesModule::dictionary_.reset();
        load();
        // Rounding to a whole number is negligible at this size, so the reloaded total must match
        // within 1e-15 of itself.
        EXPECT_NEAR(prefs::distance_ / total, 1.0, 1e-15) << typed;
        // Cleared so the next round starts from zero.
        prefs::distance_ = 0.0;
    }
}

// The total shown is cut where it is longer than usual; the window keeps its size, whether it
// opens with that total or the total grew while it was hidden.
TEST_F(MainWindowTest, AHugeTotalLeavesTheWindowItsSize) {
    load("DISTANCE = 12345\n");
    MainWindow& ordinary = mainWindow();
    const std::pair<int, int> ordinarySize = shownSize(ordinary);
    ordinary.Hide();
    // The total grows while the window is hidden; showing it again must not resize it.
    prefs::distance_ = 1e200;
    EXPECT_EQ(shownSize(ordinary), ordinarySize) << "shown again";
    // Closed, so the accessor below builds a new window that opens with the huge total.
    ordinary.Close();
    MainWindow& opened = mainWindow();
    ASSERT_NE(&opened, &ordinary);
    EXPECT_EQ(shownSize(opened), ordinarySize) << "opened with it";
    EXPECT_TRUE(onItsScreen(opened));
    // The label still holds more than 200 characters: only the window size is bounded.
    EXPECT_GT(opened.DistanceLabel().Text().size(), 200U);
}

// A text that would need more, and a font that large, give the largest window that its screen
// holds.
TEST_F(MainWindowTest, NoTextNorFontMakesTheWindowLargerThanItsScreen) {
    // A 3000-character reset day in the file is the oversized text for the first round.
    load("RESETDAY = ( " + std::string(3000, 'x') + " )\n");
    mainWindow().Show();
    EXPECT_TRUE(onItsScreen(mainWindow())) << "a long text in the file";
    mainWindow().Close();
    // A normal reset day is put back, so the second round tests only the 60-point font.
    prefs::resetDay_ = "( Monday, 1 June 2026 )";
    const DesktopFontForTheTest font(60);
    mainWindow().Show();
    EXPECT_TRUE(onItsScreen(mainWindow())) << "a 60-point font";
}

TEST_F(MainWindowTest, AControlAddedAfterItIsShownTakesTheWindowsScale) {
    load();
    // A 16-point font makes the window's scale larger than 1.
    const DesktopFontForTheTest font(16);
    MainWindow& window = mainWindow();
    window.Show();
    ASSERT_GT(window.Scale(), 1.0);
    auto label = std::make_shared<platform::Label>();
    label->SetBounds(10, 10, 100, 20);
    window.AddControl(label);
    // A control added after showing must be sized by the window's current scale, not left at its
    // unscaled width of 100.
    EXPECT_EQ(label->Width(), platform::WindowScale::scaled(100, window.Scale()));
}

} // namespace

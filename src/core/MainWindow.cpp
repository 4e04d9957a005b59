/*
 * Builds and runs the settings window, of which there is one instance, found through kClassName.
 * CreateControls0 builds the controls in code at fixed positions, and each accessor finds its
 * control by the name given there. Event_Open restores the saved position and unit, and
 * Event_Shown shows the current total. The unit radio buttons take effect at once and also update
 * the status item's title. Reset sets the total to zero and records the date. OK turns the
 * screen-size fields into per-pixel factors on App, restarts sampling from the pointer, hides the
 * window and saves. Moves are stored in PreferencesModule except while the window is opening.
 */
#include "core/MainWindow.h"

#include "core/App.h"
#include "core/DistanceText.h"
#include "core/OdometerStep.h"
#include "core/ResetPreferencesContainerControl.h"
#include "platform/CheckBox.h"
#include "platform/ContainerControl.h"
#include "platform/GroupBox.h"
#include "platform/Label.h"
#include "platform/PushButton.h"
#include "platform/RadioButton.h"
#include "platform/SingleInstanceWindow.h"
#include "platform/System.h"
#include "platform/TextField.h"
#include "platform/TextFunctions.h"
#include "prefs/PreferencesModule.h"
#include "services/AddToLoginItemsContainerControl.h"
#include "services/CheckForUpdateContainerControl.h"

#include <memory>

namespace {

// The name by which the registry of live windows finds the one settings window.
constexpr const char* kClassName = "MainWindow.MainWindow";
// The width and height are used as the size, the minimum and the maximum, so the window cannot be
// resized.
constexpr int kWindowWidth = 310;
constexpr int kWindowHeight = 400;
// The distance label has room for a total of this many metres or feet; a longer one is cut
// rather than growing the window.
constexpr double kOrdinaryTotal = 99999.99;

// Keys are looked up in the "MainWindow" table. Its MetersMessage and FeetMessage differ from
// App's because they end with a period.
std::string text(const char* name, const char* englishDefault, const std::string& language) {
    return platform::System::LocalizedText("MainWindow", name, englishDefault, language);
}

// Bounds are in window coordinates, even for controls inside a group box. CentimetersRadioButton
// at (20, 30) lies within UnitsGroupBox at (10, 10, 290, 50).
struct Bounds {
    int left;
    int top;
    int width;
    int height;
};

// Creates a control of the class, adds it under its name and places it; the caller then sets
// its texts and connects its handlers.
template <typename T>
T& addControl(platform::Window& window, const char* name, platform::Control* parent, Bounds bounds,
              int tabIndex) {
    auto control = std::make_shared<T>();
    // The name must match the string the accessor uses with Named<T>, or the lookup cannot find
    // the control.
    control->SetName(name);
    window.AddControl(control);
    control->SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    // A parent of nullptr places the control directly in the window rather than inside a group
    // box.
    control->SetParent(parent);
    control->SetTabIndex(tabIndex);
    return *control;
}

// The option panels build themselves before the window places them.
template <typename T>
T& addPanel(platform::Window& window, const char* name, Bounds bounds, int tabIndex) {
    auto panel = std::make_shared<T>();
    // The panel builds its own contents before it is named, added and placed.
    panel->Construct();
    panel->SetName(name);
    window.AddControl(panel);
    panel->SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    panel->SetTabIndex(tabIndex);
    return *panel;
}

} // namespace

// The class name given here is the one mainWindow() and the window registry look it up by.
MainWindow::MainWindow() : platform::Window(kClassName) {}

// Controls.

platform::GroupBox& MainWindow::UnitsGroupBox() const {
    // Every accessor looks its control up by name on each call. The names must stay in step with
    // those in CreateControls0.
    return Controls().Named<platform::GroupBox>("UnitsGroupBox");
}
platform::RadioButton& MainWindow::CentimetersRadioButton() const {
    return Controls().Named<platform::RadioButton>("CentimetersRadioButton");
}
platform::RadioButton& MainWindow::InchesRadioButton() const {
    return Controls().Named<platform::RadioButton>("InchesRadioButton");
}
platform::GroupBox& MainWindow::ScreenGroupBox() const {
    return Controls().Named<platform::GroupBox>("ScreenGroupBox");
}
platform::Label& MainWindow::WidthLabel() const {
    return Controls().Named<platform::Label>("WidthLabel");
}
platform::TextField& MainWindow::WidthTextField() const {
    return Controls().Named<platform::TextField>("WidthTextField");
}
platform::Label& MainWindow::WidthUnitLabel() const {
    return Controls().Named<platform::Label>("WidthUnitLabel");
}
platform::Label& MainWindow::HeightLabel() const {
    return Controls().Named<platform::Label>("HeightLabel");
}
platform::TextField& MainWindow::HeightTextField() const {
    return Controls().Named<platform::TextField>("HeightTextField");
}
platform::Label& MainWindow::HeightUnitLabel() const {
    return Controls().Named<platform::Label>("HeightUnitLabel");
}
platform::GroupBox& MainWindow::DistanceGroupBox() const {
    return Controls().Named<platform::GroupBox>("DistanceGroupBox");
}
platform::Label& MainWindow::CoveredLabel() const {
    return Controls().Named<platform::Label>("CoveredLabel");
}
platform::Label& MainWindow::DistanceLabel() const {
    return Controls().Named<platform::Label>("DistanceLabel");
}
platform::PushButton& MainWindow::ResetPushButton() const {
    return Controls().Named<platform::PushButton>("ResetPushButton");
}
platform::Label& MainWindow::ResetDayLabel() const {
    return Controls().Named<platform::Label>("ResetDayLabel");
}
AddToLoginItemsContainerControl& MainWindow::MainAddToLoginItemsContainerControl() const {
    return Controls().Named<AddToLoginItemsContainerControl>("MainAddToLoginItemsContainerControl");
}
CheckForUpdateContainerControl& MainWindow::MainCheckForUpdateContainerControl() const {
    return Controls().Named<CheckForUpdateContainerControl>("MainCheckForUpdateContainerControl");
}
ResetPreferencesContainerControl& MainWindow::MainResetPreferencesContainerControl() const {
    return Controls().Named<ResetPreferencesContainerControl>(
        "MainResetPreferencesContainerControl");
}
platform::PushButton& MainWindow::OKPushButton() const {
    return Controls().Named<platform::PushButton>("OKPushButton");
}

// Building.

void MainWindow::Layout() {
    SetSize(kWindowWidth, kWindowHeight);
    SetMinimumSize(kWindowWidth, kWindowHeight);
    SetMaximumSize(kWindowWidth, kWindowHeight);
    // The title starts empty; Event_Open sets it to the application name.
    SetTitle("");
    SetTitleBarButtons(false, true, false);
    SetMenuBarVisible(true);
}

void MainWindow::CreateControls() {
    // CreateControls only forwards to CreateControls0.
    CreateControls0();
}

void MainWindow::CreateControls0() {
    using namespace platform;

    // Tab indices count within each parent. Top-level items run 0 to 6, and the controls inside
    // each group box start again at 0.
    auto& units = addControl<GroupBox>(*this, "UnitsGroupBox", nullptr, {10, 10, 290, 50}, 0);
    units.SetCaption(UnitsGroupBoxCaption(""));

    auto& centimeters =
        addControl<RadioButton>(*this, "CentimetersRadioButton", &units, {20, 30, 130, 20}, 0);
    centimeters.SetCaption(CentimetersRadioButtonCaption(""));
    centimeters.SetHelpTag(CentimetersRadioButtonHelpTag(""));
    // Centimetres is only the initial choice. Event_Open selects the radio button from the saved
    // unit.
    centimeters.SetValue(true);
    centimeters.SetActionHandler(
        [this, &centimeters] { CentimetersRadioButton_Action(centimeters); });

    auto& inches =
        addControl<RadioButton>(*this, "InchesRadioButton", &units, {160, 30, 130, 20}, 1);
    inches.SetCaption(InchesRadioButtonCaption(""));
    inches.SetHelpTag(InchesRadioButtonHelpTag(""));
    inches.SetActionHandler([this, &inches] { InchesRadioButton_Action(inches); });

    auto& screen = addControl<GroupBox>(*this, "ScreenGroupBox", nullptr, {10, 70, 290, 50}, 1);
    screen.SetCaption(ScreenGroupBoxCaption(""));

    auto& widthLabel = addControl<Label>(*this, "WidthLabel", &screen, {20, 90, 60, 20}, 0);
    widthLabel.SetText(WidthLabelText(""));

    auto& width = addControl<TextField>(*this, "WidthTextField", &screen, {90, 90, 30, 20}, 1);
    width.SetHelpTag(WidthTextFieldHelpTag(""));
    // "32" and "24" show only until each field's open handler writes the saved whole number in
    // their place.
    width.SetText("32");
    width.SetOpenHandler([this, &width] { WidthTextField_Open(width); });

    // The unit labels get no text here; showUnits fills both with "cm" or "in".
    addControl<Label>(*this, "WidthUnitLabel", &screen, {130, 90, 20, 20}, 2);

    auto& heightLabel = addControl<Label>(*this, "HeightLabel", &screen, {160, 90, 60, 20}, 3);
    heightLabel.SetText(HeightLabelText(""));

    auto& height = addControl<TextField>(*this, "HeightTextField", &screen, {230, 90, 30, 20}, 4);
    height.SetHelpTag(HeightTextFieldHelpTag(""));
    height.SetText("24");
    height.SetOpenHandler([this, &height] { HeightTextField_Open(height); });

    addControl<Label>(*this, "HeightUnitLabel", &screen, {270, 90, 20, 20}, 5);

    auto& distance =
        addControl<GroupBox>(*this, "DistanceGroupBox", nullptr, {10, 130, 290, 110}, 2);
    distance.SetCaption(DistanceGroupBoxCaption(""));

    auto& covered = addControl<Label>(*this, "CoveredLabel", &distance, {20, 150, 270, 20}, 0);
    covered.SetText(CoveredLabelText(""));

    auto& distanceLabel =
        addControl<Label>(*this, "DistanceLabel", &distance, {20, 180, 180, 20}, 1);
    distanceLabel.SetHelpTag(DistanceLabelHelpTag(""));
    // The label is sized for both filled templates, such as "99999.99 meters." and "99999.99
    // feet.", so switching units does not resize it.
    const std::string ordinaryTotal = platform::FormatNumber(kOrdinaryTotal, "#.00");
    distanceLabel.SetRoomFor({platform::ReplaceFirst(MetersMessage(""), "%METERS%", ordinaryTotal),
                              platform::ReplaceFirst(FeetMessage(""), "%FEET%", ordinaryTotal)});

    auto& reset =
        addControl<PushButton>(*this, "ResetPushButton", &distance, {210, 180, 80, 20}, 2);
    reset.SetCaption(ResetPushButtonCaption(""));
    reset.SetHelpTag(ResetPushButtonHelpTag(""));
    reset.SetDefault(false);
    reset.SetActionHandler([this, &reset] { ResetPushButton_Action(reset); });

    // The date text comes from PreferencesModule through the label's open handler.
    auto& resetDay = addControl<Label>(*this, "ResetDayLabel", &distance, {20, 210, 270, 20}, 3);
    resetDay.SetHelpTag(ResetDayLabelHelpTag(""));
    resetDay.SetOpenHandler([this, &resetDay] { ResetDayLabel_Open(resetDay); });

    // The login-item and update-check options come as panels of their own.
    addPanel<AddToLoginItemsContainerControl>(*this, "MainAddToLoginItemsContainerControl",
                                              {10, 250, 290, 30}, 3);
    addPanel<CheckForUpdateContainerControl>(*this, "MainCheckForUpdateContainerControl",
                                             {10, 290, 290, 30}, 4);
    addPanel<ResetPreferencesContainerControl>(*this, "MainResetPreferencesContainerControl",
                                               {10, 330, 290, 30}, 5);

    // OK is the default button; ResetPushButton is explicitly set not to be.
    auto& ok = addControl<PushButton>(*this, "OKPushButton", nullptr, {250, 370, 50, 20}, 6);
    ok.SetCaption(OKPushButtonCaption(""));
    ok.SetDefault(true);
    ok.SetActionHandler([this, &ok] { OKPushButton_Action(ok); });
}

// Handlers.

void MainWindow::CentimetersRadioButton_Action(platform::RadioButton& /*button*/) {
    // Choosing a unit takes effect at once, before OK is pressed.
    switchUnits(true);
}

void MainWindow::InchesRadioButton_Action(platform::RadioButton& /*button*/) {
    switchUnits(false);
}

void MainWindow::WidthTextField_Open(platform::TextField& field) {
    // The saved size is a whole number, so a width stored from 32.7 reappears as "32".
    field.SetText(std::to_string(PreferencesModule::centimetersOrInchesWidth_));
}

void MainWindow::HeightTextField_Open(platform::TextField& field) {
    field.SetText(std::to_string(PreferencesModule::centimetersOrInchesHeight_));
}

void MainWindow::ResetPushButton_Action(platform::PushButton& /*button*/) {
    // The literal, not a formatted zero.
    DistanceLabel().SetText(PreferencesModule::areMeters_
                                ? platform::ReplaceFirst(MetersMessage(""), "%METERS%", "0.00")
                                : platform::ReplaceFirst(FeetMessage(""), "%FEET%", "0.00"));
    // The total is cleared after the label shows zero. The status title is rebuilt from this value
    // below.
    PreferencesModule::distance_ = 0.0;
    ResetDayLabel().SetText("( " + platform::System::TodayLongDate() + " )");
    // The stored reset day includes the parentheses, so ResetDayLabel_Open can put it back
    // unchanged.
    PreferencesModule::resetDay_ = ResetDayLabel().Text();
    // Without this, the status item would keep its old total until OdometerStep next asks for a
    // title refresh.
    app().refreshStatusItemTitle();
}

void MainWindow::ResetDayLabel_Open(platform::Label& label) {
    label.SetText(PreferencesModule::resetDay_);
}

void MainWindow::OKPushButton_Action(platform::PushButton& /*button*/) {
    // Metres are chosen exactly when the centimetres button is on; otherwise the unit is feet.
    PreferencesModule::areMeters_ = CentimetersRadioButton().Value();
    const platform::ScreenSize screen = platform::System::MainScreenSize();
    App& application = app();

    const double width = platform::TextToDouble(WidthTextField().Text());
    // Only the stored size is truncated. For example, 32.7 is saved as 32, but the factor below is
    // built from 32.7.
    PreferencesModule::centimetersOrInchesWidth_ = platform::TruncateToInt64(width);
    // The physical width and the main screen's width in pixels give the factor that
    // updateStatusItem multiplies horizontal movement by.
    application.centimetersOrInchesPerPixelWidth_ =
        OdometerStep::perUnitLength(width, screen.width);

    const double height = platform::TextToDouble(HeightTextField().Text());
    PreferencesModule::centimetersOrInchesHeight_ = platform::TruncateToInt64(height);
    application.centimetersOrInchesPerPixelHeight_ =
        OdometerStep::perUnitLength(height, screen.height);

    // The next tick measures from where the pointer is now, under the new factors.
    application.setOldMousePosition(platform::System::MousePosition());

    Hide();
    // The window is hidden before the preferences are saved.
    PreferencesModule::savePreferences();
}

void MainWindow::Event_MouseEnter() {
    app().makeFrontmost();
}

void MainWindow::Event_Open() {
    // While this flag is set, Event_Moved ignores the moves that SetLeft and SetTop cause, so they
    // do not overwrite the saved position.
    isOpening_ = true;
    SetTitle(app().getName());
    // A negative saved coordinate leaves the window where the system placed it.
    if (PreferencesModule::mainWindowLeft_ >= 0) {
        SetLeft(PreferencesModule::mainWindowLeft_);
    }
    if (PreferencesModule::mainWindowTop_ >= 0) {
        SetTop(PreferencesModule::mainWindowTop_);
    }
    if (PreferencesModule::areMeters_) {
        CentimetersRadioButton().SetValue(true);
    } else {
        InchesRadioButton().SetValue(true);
    }
    // The unit labels are set explicitly here rather than left to the radio button's action
    // handler.
    showUnits(PreferencesModule::areMeters_);
    isOpening_ = false;
}

void MainWindow::Event_Shown() {
    // The total goes on growing while the window is hidden.
    showDistance();
}

void MainWindow::Event_Activate() {
    app().makeFrontmost();
}

void MainWindow::Event_Moved() {
    if (isOpening_) {
        return;
    }
    // Every move is written to PreferencesModule at once; it reaches the file at the next save.
    PreferencesModule::mainWindowLeft_ = Left();
    PreferencesModule::mainWindowTop_ = Top();
}

void MainWindow::switchUnits(bool areMeters) {
    // The unit is stored before anything reads it back, because showDistance and the status title
    // both take it from PreferencesModule.
    PreferencesModule::areMeters_ = areMeters;
    showUnits(areMeters);
    showDistance();
    app().refreshStatusItemTitle();
}

void MainWindow::showDistance() {
    const bool areMeters = PreferencesModule::areMeters_;
    // The label uses this window's templates, not App's, so it ends with a period.
    DistanceLabel().SetText(distanceText(PreferencesModule::distance_, areMeters,
                                         areMeters ? MetersMessage("") : FeetMessage("")));
}

void MainWindow::showUnits(bool areMeters) {
    // Both size fields share one unit label text.
    const std::string unit = areMeters ? CentimetersMessage("") : InchesMessage("");
    WidthUnitLabel().SetText(unit);
    HeightUnitLabel().SetText(unit);
}

// Texts.

std::string MainWindow::FeetMessage(const std::string& language) {
    // distanceText replaces "%FEET%" with the number.
    return text("FeetMessage", "%FEET% feet.", language);
}
std::string MainWindow::MetersMessage(const std::string& language) {
    return text("MetersMessage", "%METERS% meters.", language);
}
std::string MainWindow::CentimetersMessage(const std::string& language) {
    return text("CentimetersMessage", "cm", language);
}
std::string MainWindow::InchesMessage(const std::string& language) {
    return text("InchesMessage", "in", language);
}
std::string MainWindow::UnitsGroupBoxCaption(const std::string& language) {
    return text("UnitsGroupBoxCaption", "Units", language);
}
std::string MainWindow::CentimetersRadioButtonCaption(const std::string& language) {
    return text("CentimetersRadioButtonCaption", "Centimeters.", language);
}
std::string MainWindow::CentimetersRadioButtonHelpTag(const std::string& language) {
    return text("CentimetersRadioButtonHelpTag", "Click to measure distances in meters", language);
}
std::string MainWindow::InchesRadioButtonCaption(const std::string& language) {
    return text("InchesRadioButtonCaption", "Inches.", language);
}
std::string MainWindow::InchesRadioButtonHelpTag(const std::string& language) {
    return text("InchesRadioButtonHelpTag", "Click to measure distances in feet", language);
}
std::string MainWindow::ScreenGroupBoxCaption(const std::string& language) {
    return text("ScreenGroupBoxCaption", "Screen dimensions", language);
}
std::string MainWindow::HeightTextFieldHelpTag(const std::string& language) {
    return text("HeightTextFieldHelpTag", "Enter the height of your screen", language);
}
std::string MainWindow::HeightLabelText(const std::string& language) {
    return text("HeightLabelText", "Height:", language);
}
std::string MainWindow::WidthTextFieldHelpTag(const std::string& language) {
    return text("WidthTextFieldHelpTag", "Enter the width of your screen", language);
}
std::string MainWindow::WidthLabelText(const std::string& language) {
    return text("WidthLabelText", "Width:", language);
}
std::string MainWindow::DistanceGroupBoxCaption(const std::string& language) {
    return text("DistanceGroupBoxCaption", "Accumulated distance", language);
}
std::string MainWindow::CoveredLabelText(const std::string& language) {
    return text("CoveredLabelText", "You have already covered", language);
}
std::string MainWindow::OKPushButtonCaption(const std::string& language) {
    return text("OKPushButtonCaption", "OK", language);
}
std::string MainWindow::ResetPushButtonCaption(const std::string& language) {
    return text("ResetPushButtonCaption", "Reset", language);
}
std::string MainWindow::DistanceLabelHelpTag(const std::string& language) {
    return text("DistanceLabelHelpTag", "This is the distance covered by your mouse", language);
}
std::string MainWindow::ResetDayLabelHelpTag(const std::string& language) {
    return text("ResetDayLabelHelpTag", "Reset day", language);
}
std::string MainWindow::ResetPushButtonHelpTag(const std::string& language) {
    return text("ResetPushButtonHelpTag", "Reset the distance covered by your mouse to zero",
                language);
}

MainWindow& mainWindow() {
    // Every caller gets the same window through kClassName.
    return platform::SingleInstanceWindow<MainWindow>(kClassName);
}

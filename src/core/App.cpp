/*
 * Runs the program as a status-bar odometer for the pointer. Event_Open loads the preferences,
 * builds the status item and its menu, checks for an update, starts the sampling timer, saves, and
 * then says whether the pointer can be read. On each tick the timer calls updateStatusItem. It
 * turns the pointer's movement since the last sample into a length, using the per-pixel factors
 * that MainWindow's OK button sets on this object, and adds that length to
 * PreferencesModule::distance_. Menu commands and status-menu entries show the about or settings
 * window, open pages of the website, or quit. app() hands the registered App to the rest of the
 * program.
 */
#include "core/App.h"

#include "core/CommonMenuModule.h"
#include "core/DistanceText.h"
#include "core/MainTimer.h"
#include "core/MainWindow.h"
#include "core/OdometerStep.h"
#include "core/UnhandledExceptionReport.h"
#include "core/VersionText.h"
#include "platform/Bundle.h"
#include "platform/IllegalCastException.h"
#include "platform/NonNull.h"
#include "platform/Runtime.h"
#include "platform/System.h"
#include "prefs/PreferencesModule.h"
#include "services/AboutWindow.h"
#include "services/CheckForUpdateModule.h"
#include "services/WebsiteHost.h"

namespace {

// Each status-menu entry's tag is its position; the separator holds position 2.
constexpr std::int64_t kAboutTag = 0;
constexpr std::int64_t kPreferencesTag = 1;
constexpr std::int64_t kQuitTag = 3;

// The path is appended to websiteHost() with nothing in between, so it must start with "/" or be
// empty to reach the site root.
void openWebPage(const std::string& path) {
    platform::System::ShowURL(websiteHost() + path);
}

} // namespace

App::App() = default;

App::~App() {
    // The timer goes before anything it could still reach.
    mainTimer_.reset();
    // The status item's menu handler captures this, so the item is released here rather than left
    // to outlive the object it calls back into.
    statusItem_.reset();
}

// Only the event with class "aevt" and ID "quit" is handled; it quits the same way as the menus
// do. Every other event returns false and is left unhandled here.
bool App::Event_HandleAppleEvent(const platform::AppleEvent& /*event*/,
                                 const std::string& eventClass, const std::string& eventID) {
    if (eventClass == "aevt" && eventID == "quit") {
        quitApplication();
        return true;
    }
    return false;
}

// The preferences load first because the status item's title is built from the loaded total and
// unit.
void App::Event_Open() {
    PreferencesModule::loadPreferences();
    createStatusItem();
    CheckForUpdateModule::checkForUpdate();
    createMainTimer();
    // The flag is set just before the save. If any earlier step throws, it stays false and
    // Event_Close leaves the preference file alone.
    startUpReachedItsSave_ = true;
    PreferencesModule::savePreferences();
    // This runs after the save, so a message shown here cannot keep start-up from writing its
    // preferences.
    explainPointerAccess();
}

void App::Event_Close() {
    // A launch whose start-up stopped before its own save may hold defaults in place of a file
    // it could not read: that file stays as it is.
    if (startUpReachedItsSave_) {
        PreferencesModule::savePreferencesAtQuit();
    }
    // The settings window is closed only after the preferences have been written.
    mainWindow().Close();
}

bool App::Event_UnhandledException(const platform::RuntimeException* error) {
    // The report goes through displayMessage, so the app comes to the front and beeps first.
    // Returning true reports the exception as handled.
    displayMessage(unhandledExceptionReport(error));
    return true;
}

bool App::HelpDocumentation_Action() {
    openWebPage("/contentsgrid.php");
    return true;
}

// The Quit menu command, the quit Apple event and the status menu's Quit entry all end in
// quitApplication.
bool App::AppleQuit_Action() {
    quitApplication();
    return true;
}

bool App::AppleAbout_Action() {
    aboutWindow().Show();
    return true;
}

bool App::HelpTranslate_Action() {
    openWebPage("/translate.php");
    return true;
}

// The Preferences command opens the settings window; it does not open a separate preferences
// dialog.
bool App::ApplePreferences_Action() {
    mainWindow().Show();
    return true;
}

bool App::HelpContact_Action() {
    openWebPage("/contacts.php");
    return true;
}

bool App::HelpWebsite_Action() {
    // An empty path opens websiteHost() itself.
    openWebPage("");
    return true;
}

void App::displayMessage(const std::string& message) {
    // Activating first keeps the message box from opening behind other applications' windows.
    makeFrontmost();
    platform::System::Beep();
    platform::System::MsgBox(message);
}

void App::quitApplication() {
    // The exit code is 0.
    Quit(0);
}

void App::setOldMousePosition(const std::optional<platform::ScreenPoint>& pointer) {
    // When the pointer is absent, the old coordinates keep their values, but with the flag false
    // updateStatusItem will not use them.
    oldMouseKnown_ = pointer.has_value();
    if (pointer) {
        oldMouseX_ = pointer->x;
        oldMouseY_ = pointer->y;
    }
}

void App::updateStatusItem() {
    const std::optional<platform::ScreenPoint> pointer = platform::System::MousePosition();
    // A delta needs both the current position and a known previous one. Missing either, the sample
    // only resets the baseline.
    if (!pointer || !oldMouseKnown_) {
        // Where the pointer went while it could not be read is unknown: nothing is added.
        setOldMousePosition(pointer);
        return;
    }
    // The pixel deltas are paired with the per-pixel factors that MainWindow's OK handler stored
    // on this object.
    const double step = OdometerStep::stepLength(pointer->x - oldMouseX_, pointer->y - oldMouseY_,
                                                 centimetersOrInchesPerPixelWidth_,
                                                 centimetersOrInchesPerPixelHeight_);
    // The baseline moves only after the step has been taken from the old one.
    oldMouseX_ = pointer->x;
    oldMouseY_ = pointer->y;
    PreferencesModule::distance_ = OdometerStep::addedToTotal(PreferencesModule::distance_, step);
    // OdometerStep decides from the step whether the title needs rewriting, so not every tick
    // touches the status item.
    if (OdometerStep::refreshesTitle(step)) {
        refreshStatusItemTitle();
    }
}

void App::refreshStatusItemTitle() {
    if (statusItem_) {
        statusItem_->SetTitle(statusTitle());
    }
}

std::string App::getName() {
    // Both the executable file and the name it yields are passed through NonNull.
    return platform::NonNull(
        platform::Bundle::ApplicationName(platform::NonNull(ExecutableFile()).NativePath()));
}

void App::makeFrontmost() {
    platform::System::ActivateApplication();
}

std::string App::MetersMessage(const std::string& language) {
    // This template and FeetMessage feed statusTitle. distanceText replaces their placeholder with
    // the number.
    return platform::System::LocalizedText("App", "MetersMessage", "%METERS% meters", language);
}

std::string App::FeetMessage(const std::string& language) {
    return platform::System::LocalizedText("App", "FeetMessage", "%FEET% feet", language);
}

std::string App::WaylandMessage(const std::string& language) {
    return platform::System::LocalizedText(
        "App", "WaylandMessage",
        "In a Wayland session the pointer's travel cannot be measured. Log in with an X11 "
        "session to measure it.",
        language);
}

std::string App::ShellExtensionMessage(const std::string& language) {
    return platform::System::LocalizedText(
        "App", "ShellExtensionMessage",
        "A GNOME Shell extension that shows this program's total in the top bar and lets it "
        "follow the pointer under Wayland has been installed. Log out and in once to start it.",
        language);
}

std::string App::ShellExtensionsOffMessage(const std::string& language) {
    return platform::System::LocalizedText(
        "App", "ShellExtensionsOffMessage",
        "GNOME Shell extensions are switched off, so this program cannot follow the pointer "
        "under Wayland. Switch them on to measure it.",
        language);
}

void App::explainPointerAccess() {
    // At most one message is shown per launch. For Readable nothing is said.
    switch (platform::System::MousePositionAccess()) {
    case platform::PointerAccess::Readable:
        break;
    case platform::PointerAccess::NotInThisSession:
        displayMessage(WaylandMessage(""));
        break;
    case platform::PointerAccess::AfterNextLogin:
        displayMessage(ShellExtensionMessage(""));
        break;
    case platform::PointerAccess::ShellExtensionsOff:
        displayMessage(ShellExtensionsOffMessage(""));
        break;
    }
}

void App::createStatusItem() {
    // The handler lambda captures this. The App owns the item and releases it in its destructor.
    statusItem_ = platform::StatusBar::StatusItemWithLength(
        platform::StatusBar::VariableLength,
        [this](const platform::StatusMenuItem& item) { statusItemHandler(item); });
    platform::StatusItem& item = platform::NonNull(statusItem_);
    item.SetHighlightMode(true);
    // The tooltip shows the application name and the version text, separated by a space.
    item.SetToolTip(getName() + " " + versionText(*this));
    item.SetTitle(statusTitle());

    auto menu = std::make_shared<platform::StatusMenu>("");
    // With automatic enabling off, the entries stay enabled whatever the menu would otherwise
    // decide.
    menu->SetAutoenablesItems(false);
    menu->AddItem(platform::StatusMenuItem::Entry(CommonMenuModule::AppleAboutText(""), kAboutTag));
    menu->AddItem(platform::StatusMenuItem::Entry(CommonMenuModule::ApplePreferencesText(""),
                                                  kPreferencesTag));
    menu->AddItem(platform::StatusMenuItem::SeparatorItem());
    menu->AddItem(platform::StatusMenuItem::Entry(CommonMenuModule::AppleQuitText(""), kQuitTag));
    item.SetMenu(menu);
}

void App::statusItemHandler(const platform::StatusMenuItem& item) {
    // Each entry first brings the app to the front, so the window it opens appears in front. Tags
    // with no case, such as one the separator may carry, do nothing.
    switch (item.Tag) {
    case kAboutTag:
        makeFrontmost();
        aboutWindow().Show();
        break;
    case kPreferencesTag:
        makeFrontmost();
        mainWindow().Show();
        break;
    case kQuitTag:
        makeFrontmost();
        app().quitApplication();
        break;
    default:
        break;
    }
}

std::string App::statusTitle() {
    // statusTitle is static and reads only PreferencesModule, so it gives the same text wherever
    // it is called from.
    const bool areMeters = PreferencesModule::areMeters_;
    return distanceText(PreferencesModule::distance_, areMeters,
                        areMeters ? MetersMessage("") : FeetMessage(""));
}

void App::createMainTimer() {
    mainTimer_ = std::make_unique<MainTimer>();
}

App& app() {
    platform::Application* registered = platform::Runtime::Current().RegisteredApplication();
    // The cast fails, giving nullptr, whenever the registered application is some other subclass
    // or there is none. That case raises IllegalCastException.
    auto* application = dynamic_cast<App*>(registered);
    if (application == nullptr) {
        throw platform::IllegalCastException("The application object is not an App.");
    }
    return *application;
}

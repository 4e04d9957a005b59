#include "core/App.h"

#include "BuildSettings.h"
#include "core/MainTimer.h"
#include "core/OdometerStep.h"
#include "core/UnhandledExceptionReport.h"
#include "platform/IllegalCastException.h"
#include "platform/NonNull.h"
#include "platform/Runtime.h"
#include "platform/System.h"
#include "platform/TextFunctions.h"
#include "prefs/PreferencesModule.h"

namespace {

void openWebPage(const std::string& path) {
    platform::System::ShowURL(std::string(build_settings::kWebsiteHost) + path);
}

} // namespace

App::App() = default;

App::~App() {
    // The timer goes before anything it could still reach.
    mainTimer_.reset();
}

bool App::Event_HandleAppleEvent(const platform::AppleEvent& /*event*/,
                                 const std::string& eventClass, const std::string& eventID) {
    if (eventClass == "aevt" && eventID == "quit") {
        quitApplication();
        return true;
    }
    return false;
}

void App::Event_Open() {
    PreferencesModule::loadPreferences();
    createMainTimer();
    PreferencesModule::savePreferences();
}

void App::Event_Close() {}

bool App::Event_UnhandledException(const platform::RuntimeException* error) {
    displayMessage(unhandledExceptionReport(error));
    return true;
}

bool App::HelpDocumentation_Action() {
    openWebPage("/contentsgrid.php");
    return true;
}

bool App::AppleQuit_Action() {
    quitApplication();
    return true;
}

bool App::HelpTranslate_Action() {
    openWebPage("/translate.php");
    return true;
}

bool App::HelpContact_Action() {
    openWebPage("/contacts.php");
    return true;
}

bool App::HelpWebsite_Action() {
    openWebPage("");
    return true;
}

void App::displayMessage(const std::string& message) {
    makeFrontmost();
    platform::System::Beep();
    platform::System::MsgBox(message);
}

void App::quitApplication() { Quit(0); }

void App::updateStatusItem() {
    const platform::ScreenPoint pointer = platform::System::MousePosition();
    const double step =
        OdometerStep::stepLength(pointer.x - oldMouseX_, pointer.y - oldMouseY_,
                                 centimetersOrInchesPerPixelWidth_, centimetersOrInchesPerPixelHeight_);
    oldMouseX_ = pointer.x;
    oldMouseY_ = pointer.y;
    PreferencesModule::distance_ = step + PreferencesModule::distance_;
}

std::string App::getName() {
    const auto executable = ExecutableFile();
    const auto executableFolder = platform::NonNull(executable).Parent();
    const auto contentsFolder = platform::NonNull(executableFolder).Parent();
    const auto bundleFolder = platform::NonNull(contentsFolder).Parent();
    return platform::ReplaceFirst(platform::NonNull(bundleFolder).Name(), ".app", "");
}

void App::makeFrontmost() { platform::System::ActivateApplication(); }

std::string App::MetersMessage(const std::string& language) {
    return platform::System::LocalizedText("App", "MetersMessage", "%METERS% meters", language);
}

std::string App::FeetMessage(const std::string& language) {
    return platform::System::LocalizedText("App", "FeetMessage", "%FEET% feet", language);
}

void App::createMainTimer() { mainTimer_ = std::make_unique<MainTimer>(); }

App& app() {
    platform::Application* registered = platform::Runtime::Current().RegisteredApplication();
    auto* application = dynamic_cast<App*>(registered);
    if (application == nullptr) {
        throw platform::IllegalCastException("The application object is not an App.");
    }
    return *application;
}

#pragma once

#include "platform/Application.h"
#include "platform/PointerSource.h"
#include "platform/StatusItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class MainTimer;

// The application object: start-up, the odometer's state, the menu commands and the services
// that the rest of the program asks of the application.
class App : public platform::Application {
public:
    App();
    ~App() override;

    // Physical size of one screen unit, in centimetres or inches.
    double centimetersOrInchesPerPixelHeight_ = 0.0;
    double centimetersOrInchesPerPixelWidth_ = 0.0;
    // The pointer at the previous sample, in global screen coordinates.
    std::int64_t oldMouseX_ = 0;
    std::int64_t oldMouseY_ = 0;
    // Makes the pointer's position the previous sample. Without one (the pointer cannot be
    // read now), the next sample that has one starts anew from there.
    void setOldMousePosition(const std::optional<platform::ScreenPoint>& pointer);

    bool Event_HandleAppleEvent(const platform::AppleEvent& event, const std::string& eventClass,
                                const std::string& eventID) override;
    void Event_Open() override;
    void Event_Close() override;
    bool Event_UnhandledException(const platform::RuntimeException* error) override;

    virtual bool HelpDocumentation_Action();
    virtual bool AppleQuit_Action();
    virtual bool AppleAbout_Action();
    virtual bool HelpTranslate_Action();
    virtual bool ApplePreferences_Action();
    virtual bool HelpContact_Action();
    virtual bool HelpWebsite_Action();

    virtual void displayMessage(const std::string& message);
    virtual void quitApplication();
    // One odometer step: the pointer's movement since the last sample, added to the total.
    virtual void updateStatusItem();
    // Shows the current total in the units in force as the status item's title, when there is
    // a status item.
    void refreshStatusItemTitle();
    // The bundle folder's name without its first ".app".
    virtual std::string getName();
    virtual void makeFrontmost();

    // Status-item title templates.
    static std::string MetersMessage(const std::string& language);
    static std::string FeetMessage(const std::string& language);
    // Why the pointer's travel is not measured, told once at start-up.
    static std::string WaylandMessage(const std::string& language);
    static std::string ShellExtensionMessage(const std::string& language);
    static std::string ShellExtensionsOffMessage(const std::string& language);

private:
    void createStatusItem();
    void createMainTimer();
    void statusItemHandler(const platform::StatusMenuItem& item);
    // Tells the person when this session keeps the pointer's travel from being measured.
    void explainPointerAccess();
    // The running total in the units in force, from the status item's templates.
    static std::string statusTitle();

    std::unique_ptr<MainTimer> mainTimer_;
    std::unique_ptr<platform::StatusItem> statusItem_;
    // Whether start-up came as far as its own save; only then is there something to save at
    // quit.
    bool startUpReachedItsSave_ = false;
    // False after a sample without a pointer position.
    bool oldMouseKnown_ = true;
};

// The application object registered at start-up; raises IllegalCastException when the
// registered object is not an App.
App& app();

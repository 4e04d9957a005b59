/*
 * Creates the application object, gives it the menu bar and registers it with the runtime. Binding
 * the menu commands reaches the object through app(), so that step comes after registration.
 */
#include "core/StartUp.h"

#include "core/App.h"
#include "platform/Runtime.h"
#include "services/Menu.h"

#include <memory>

void NewAppInstance() {
    auto application = std::make_shared<App>();
    application->SetMenuBar(menu());
    platform::Runtime::Current().RegisterApplication(application);
}

void ApplicationAddMenuHandlers() {
    // Each binding calls the registered object's own (virtual) handler.
    const auto bind = [](const char* itemName, bool (App::*handler)()) {
        // The object is looked up once for each binding and kept in the lambda, so every menu
        // command calls through that pointer.
        App* application = &app();
        application->AddMenuHandler(itemName,
                                    [application, handler] { return (application->*handler)(); });
    };
    bind("HelpDocumentation", &App::HelpDocumentation_Action);
    bind("AppleQuit", &App::AppleQuit_Action);
    bind("AppleAbout", &App::AppleAbout_Action);
    bind("HelpTranslate", &App::HelpTranslate_Action);
    bind("ApplePreferences", &App::ApplePreferences_Action);
    bind("HelpContact", &App::HelpContact_Action);
    bind("HelpWebsite", &App::HelpWebsite_Action);
}

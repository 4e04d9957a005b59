#include "services/CheckForUpdateModule.h"

#include "prefs/PreferencesModule.h"
#include "services/CheckForUpdateThread.h"

#include <exception>
#include <memory>

namespace CheckForUpdateModule {

void checkForUpdate() {
    if (!PreferencesModule::checkForUpdate_) {
        return;
    }
    try {
        // The running thread keeps itself alive; nothing here holds on to it.
        std::make_shared<CheckForUpdateThread>()->Run();
    } catch (const std::exception&) {
        // A check that cannot start is like one that gets no answer: the user hears nothing,
        // and start-up goes on.
    }
}

} // namespace CheckForUpdateModule

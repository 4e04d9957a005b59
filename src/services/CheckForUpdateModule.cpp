#include "services/CheckForUpdateModule.h"

#include "prefs/PreferencesModule.h"
#include "services/CheckForUpdateThread.h"

#include <memory>

namespace CheckForUpdateModule {

void checkForUpdate() {
    if (PreferencesModule::checkForUpdate_) {
        // The running thread keeps itself alive; nothing here holds on to it.
        std::make_shared<CheckForUpdateThread>()->Run();
    }
}

} // namespace CheckForUpdateModule

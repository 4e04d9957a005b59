// Saves the preferences over and over, each time with other values, until it is killed:
// preferences_save_loop RUN. The durability test kills it at random moments and reads what is
// left on disk.

#include "SavedValues.h"
#include "core/StartUp.h"
#include "platform/Runtime.h"
#include "prefs/PreferencesModule.h"
#include "support/FakeDesktopServices.h"
#include "support/OffscreenApplication.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

int main(int argc, char** argv) {
    const std::int64_t run = argc > 1 ? std::strtoll(argv[1], nullptr, 10) : 0;
    offscreenApplication();
    auto desktop = std::make_unique<FakeDesktopServices>();
    const FakeDesktopServices& shown = *desktop;
    platform::Runtime runtime(std::move(desktop), kSaveLoopExecutable);
    NewAppInstance();
    PreferencesModule::loadPreferences();
    // Tells the test that start-up is over and the saves begin.
    std::puts("saving");
    std::fflush(stdout);

    for (std::int64_t save = 1;; ++save) {
        const SavedValues values = savedValues(run, save);
        PreferencesModule::mainWindowLeft_ = values.left;
        PreferencesModule::mainWindowTop_ = values.top;
        PreferencesModule::areMeters_ = values.meters;
        PreferencesModule::centimetersOrInchesWidth_ = values.width;
        PreferencesModule::centimetersOrInchesHeight_ = values.height;
        PreferencesModule::distance_ = static_cast<double>(values.distance);
        PreferencesModule::resetDay_ = values.resetDay;
        PreferencesModule::checkForUpdate_ = values.checkForUpdate;
        PreferencesModule::savePreferences();
        // A save that fails shows a message; the test must hear of it rather than kill a
        // program that no longer writes.
        if (!shown.messages.empty()) {
            std::fprintf(stderr, "save %lld: %s\n", static_cast<long long>(save),
                         shown.messages.front().c_str());
            return EXIT_FAILURE;
        }
    }
}

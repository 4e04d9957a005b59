/*
 * Sets up a repeating timer; each tick asks the registered App for one odometer step.
 */
#include "core/MainTimer.h"

#include "core/App.h"

namespace {
constexpr std::int64_t kSamplingPeriodMilliseconds = 100;
} // namespace

MainTimer::MainTimer() {
    SetPeriod(kSamplingPeriodMilliseconds);
    SetMode(ModeMultiple);
}

void MainTimer::Event_Action() {
    app().updateStatusItem();
}

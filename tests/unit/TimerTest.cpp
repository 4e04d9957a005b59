/*
 * Exercises platform::Timer on a real event loop: its modes, the delay before the first firing,
 * stopping, actions that throw, and a timer destroyed from its own action. The fixture registers a
 * RecordingApplication with the TestRuntime, and the application's reports list gathers what
 * failing actions report. countingTimer returns a timer with a period of 10 whose action writes
 * into the caller's variables, so those variables must outlive the timer. Timing checks run the
 * loop for a fixed span or until a condition holds.
 */
#include "platform/Timer.h"

#include "platform/RuntimeException.h"
#include "support/EventLoop.h"
#include "support/RecordingApplication.h"
#include "support/TestRuntime.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;

namespace {

class TimerTest : public ::testing::Test {
protected:
    TimerTest() : application_(std::make_shared<RecordingApplication>()) {
        test_.runtime().RegisterApplication(application_);
    }

    // A timer that counts its firings and records its mode as each Action saw it.
    static std::unique_ptr<platform::Timer> countingTimer(int& firings, int& modeSeen) {
        auto timer = std::make_unique<platform::Timer>();
        timer->SetPeriod(10);
        timer->SetActionHandler([&firings, &modeSeen](platform::Timer& self) {
            ++firings;
            modeSeen = self.Mode();
        });
        return timer;
    }

    TestRuntime test_;
    std::shared_ptr<RecordingApplication> application_;
};

TEST_F(TimerTest, ModesStartStopAndReadBack) {
    struct ModeCase {
        int mode;
        bool expectFirings;
        bool expectMany;
        int modeAfterwards;
    };
    // ModeOff never fires. ModeSingle fires once and reads 0 both in its action and afterwards,
    // while ModeMultiple fires repeatedly and stays at 2.
    for (const ModeCase c : {ModeCase{platform::Timer::ModeOff, false, false, 0},
                             ModeCase{platform::Timer::ModeSingle, true, false, 0},
                             ModeCase{platform::Timer::ModeMultiple, true, true, 2}}) {
        int firings = 0;
        int modeSeen = -1;
        auto timer = countingTimer(firings, modeSeen);
        timer->SetMode(c.mode);
        EXPECT_EQ(timer->Mode(), c.mode);
        // 120 ms spans about twelve 10 ms periods, enough for several firings of a repeating
        // timer.
        runEventLoopFor(120ms);
        EXPECT_EQ(firings > 0, c.expectFirings) << "mode " << c.mode;
        EXPECT_EQ(firings > 1, c.expectMany) << "mode " << c.mode;
        EXPECT_EQ(timer->Mode(), c.modeAfterwards) << "mode " << c.mode;
        if (c.expectFirings) {
            EXPECT_EQ(modeSeen, c.modeAfterwards) << "a single-shot timer reads off in its Action";
        }
    }
}

TEST_F(TimerTest, SettingOffStopsARepeatingTimer) {
    int firings = 0;
    int modeSeen = -1;
    auto timer = countingTimer(firings, modeSeen);
    timer->SetMode(platform::Timer::ModeMultiple);
    ASSERT_TRUE(runEventLoopUntil([&] { return firings >= 2; }));
    timer->SetMode(platform::Timer::ModeOff);
    // After ModeOff, no firing may arrive in the next 60 ms.
    const int stoppedAt = firings;
    runEventLoopFor(60ms);
    EXPECT_EQ(firings, stoppedAt);
}

TEST_F(TimerTest, FirstFiringComesOnePeriodAfterTheStart) {
    int firings = 0;
    int modeSeen = -1;
    auto timer = countingTimer(firings, modeSeen);
    // Overrides countingTimer's period of 10 before the timer starts.
    timer->SetPeriod(150);
    timer->SetMode(platform::Timer::ModeSingle);
    // 60 ms is well short of the 150 ms period, so nothing may have fired yet.
    runEventLoopFor(60ms);
    EXPECT_EQ(firings, 0);
    EXPECT_TRUE(runEventLoopUntil([&] { return firings == 1; }));
}

TEST_F(TimerTest, AFailingActionIsReportedAndTheTimerRunsOn) {
    int firings = 0;
    platform::Timer timer;
    timer.SetPeriod(10);
    timer.SetActionHandler([&](platform::Timer&) {
        ++firings;
        throw platform::RuntimeException("step failed");
    });
    timer.SetMode(platform::Timer::ModeMultiple);
    ASSERT_TRUE(runEventLoopUntil([&] { return firings >= 3; }));
    // Each throw from the action becomes exactly one report on the application, and the timer
    // keeps repeating.
    EXPECT_EQ(application_->reports.size(), static_cast<std::size_t>(firings));
    EXPECT_EQ(timer.Mode(), platform::Timer::ModeMultiple);
}

TEST_F(TimerTest, ATimerMayBeDestroyedByItsOwnAction) {
    auto timer = std::make_unique<platform::Timer>();
    bool fired = false;
    timer->SetPeriod(10);
    timer->SetActionHandler([&](platform::Timer&) {
        fired = true;
        // Destroys the timer while its own action runs. The loop then runs on, and no later firing
        // or report may follow.
        timer.reset();
    });
    timer->SetMode(platform::Timer::ModeMultiple);
    ASSERT_TRUE(runEventLoopUntil([&] { return fired; }));
    runEventLoopFor(50ms);
    EXPECT_EQ(timer, nullptr);
    EXPECT_TRUE(application_->reports.empty());
}

} // namespace

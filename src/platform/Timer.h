#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// A timer on the main thread's event loop. Setting the mode to single-shot or repeating starts
// it, setting it off stops it; a single-shot timer fires once and then reads as off. Each
// firing raises Action through the dispatch point, the first one period after the start.
class Timer {
public:
    static constexpr int ModeOff = 0;
    static constexpr int ModeSingle = 1;
    static constexpr int ModeMultiple = 2;

    Timer();
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Milliseconds between firings. A change while the timer runs starts its period anew.
    std::int64_t Period() const { return period_; }
    void SetPeriod(std::int64_t milliseconds);

    int Mode() const { return mode_; }
    void SetMode(int mode);

    // The handler that the default Action runs, for timers that are not subclassed.
    void SetActionHandler(std::function<void(Timer&)> handler);

protected:
    virtual void Event_Action();

private:
    struct Backend;
    void fire();

    std::int64_t period_ = 1000;
    int mode_ = ModeOff;
    std::function<void(Timer&)> actionHandler_;
    std::unique_ptr<Backend> backend_;
};

} // namespace platform

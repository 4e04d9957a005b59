#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>

namespace platform {

// A thread of the program's own. Run starts it, and its Run event (Event_Run) then executes on
// the new thread; the running thread keeps the object alive until Event_Run returns, so the
// caller need keep no reference. An exception that escapes Event_Run is handed to the main
// thread's dispatch point. At quit the layer asks every running thread to stop and waits for
// it: a stop ends the layer's own waits (Sleep, an HTTP request) at once.
class Thread : public std::enable_shared_from_this<Thread> {
public:
    Thread() = default;
    virtual ~Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Asks the thread to stop: its waits end and Event_Run should return soon.
    virtual void Kill();
    // Lets a suspended thread go on.
    virtual void Resume();
    // Starts the thread; raises RuntimeException when it already runs. The object must be owned
    // by a std::shared_ptr.
    virtual void Run();
    // Called on this thread: waits, ending early when a stop is asked for.
    virtual void Sleep(std::int64_t milliseconds);
    // Holds the thread at its next Sleep until Resume.
    virtual void Suspend();

    // The stop request of the calling thread; one that never stops outside a Thread.
    static std::stop_token CurrentStopToken();

protected:
    virtual void Event_Run() {}

private:
    void runOnThisThread(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::stop_source stop_{std::nostopstate};
    bool running_ = false;
    bool suspended_ = false;
};

} // namespace platform

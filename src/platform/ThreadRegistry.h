#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace platform {

// The program's running threads. The runtime owns it, so that at quit every thread is asked to
// stop and waited for before the event loop and the application go: a thread still running
// then could reach what is already gone.
class ThreadRegistry {
public:
    ThreadRegistry() = default;
    ~ThreadRegistry();
    ThreadRegistry(const ThreadRegistry&) = delete;
    ThreadRegistry& operator=(const ThreadRegistry&) = delete;

    // Runs the body on a new thread; returns the source through which it can be stopped.
    std::stop_source Start(std::function<void(std::stop_token)> body);
    // How many threads have not yet ended.
    std::size_t RunningCount();
    // Asks every thread to stop and waits until all have ended.
    void StopAll();

private:
    struct Entry {
        std::shared_ptr<std::atomic<bool>> finished;
        std::jthread thread;
    };
    void forgetFinished();

    std::mutex mutex_;
    std::list<Entry> entries_;
};

} // namespace platform

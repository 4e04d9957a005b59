/*
 * Keeps each started jthread together with a shared flag that the thread sets once its body
 * returns. Start and RunningCount first drop entries whose flag is set, so destroying them joins
 * at once. StopAll, also run by the destructor, asks every thread to stop and joins them all.
 */
#include "platform/ThreadRegistry.h"

#include <utility>

namespace platform {

ThreadRegistry::~ThreadRegistry() {
    StopAll();
}

std::stop_source ThreadRegistry::Start(std::function<void(std::stop_token)> body) {
    const std::lock_guard lock(mutex_);
    forgetFinished();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // The flag is set only after body returns, so a set flag means joining will not wait.
    std::jthread thread([body = std::move(body), finished](std::stop_token stop) {
        body(std::move(stop));
        finished->store(true);
    });
    std::stop_source source = thread.get_stop_source();
    entries_.push_back(Entry{std::move(finished), std::move(thread)});
    return source;
}

std::size_t ThreadRegistry::RunningCount() {
    const std::lock_guard lock(mutex_);
    forgetFinished();
    return entries_.size();
}

void ThreadRegistry::StopAll() {
    for (;;) {
        std::list<Entry> stopping;
        {
            const std::lock_guard lock(mutex_);
            // Swapping under the lock and joining outside it lets a body that calls Start while
            // stopping take the lock; the next pass of the loop then stops that new thread.
            stopping.swap(entries_);
        }
        if (stopping.empty()) {
            return;
        }
        for (Entry& entry : stopping) {
            entry.thread.request_stop();
        }
        // Leaving the scope joins them; a thread may have started another meanwhile.
    }
}

void ThreadRegistry::forgetFinished() {
    // Joining a thread that has finished returns at once.
    entries_.remove_if([](const Entry& entry) { return entry.finished->load(); });
}

} // namespace platform

#pragma once

#include <atomic>
#include <stop_token>
#include <sys/types.h>
#include <thread>

namespace e2e {

// Keeps a GNOME Shell from hanging on a child it forked. Where no service manager runs the
// input method (ibus-daemon), GNOME Shell 43 starts it itself, and its forked child runs script
// code before it execs. When another of the shell's threads held a lock at the fork, the child
// waits for that lock for good, and the shell waits for the child: no window, no bus call, no
// client is served again. Such a child (a copy of the shell, on one thread, asleep on a lock
// that nothing can release any more) is ended while this lives: the shell then carries on
// without the input method, as a session does where none is installed.
class HungForkReaper {
public:
    explicit HungForkReaper(pid_t parent);
    ~HungForkReaper() = default;
    HungForkReaper(const HungForkReaper&) = delete;
    HungForkReaper& operator=(const HungForkReaper&) = delete;

    // How many hung children were ended so far.
    int ended() const { return ended_; }

private:
    void watch(const std::stop_token& stop);

    const pid_t parent_;
    std::atomic<int> ended_{0};
    std::jthread watcher_; // last: it starts once the rest is in place
};

} // namespace e2e

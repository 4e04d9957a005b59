#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace e2e {

// Asks again every interval until the condition holds or the time is up; returns the
// condition's last answer, so a condition that comes true at the very end still counts.
inline bool pollUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
                      std::chrono::milliseconds interval = std::chrono::milliseconds(25)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return condition();
        }
        std::this_thread::sleep_for(interval);
    }
    return true;
}

} // namespace e2e

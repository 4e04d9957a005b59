#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <functional>

// Runs the Qt event loop until the condition holds or the time is up; returns the condition.
inline bool runEventLoopUntil(const std::function<bool()>& condition,
                              std::chrono::milliseconds limit = std::chrono::milliseconds(2000)) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limit.count()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Runs the Qt event loop for a while.
inline void runEventLoopFor(std::chrono::milliseconds duration) {
    runEventLoopUntil([] { return false; }, duration);
}

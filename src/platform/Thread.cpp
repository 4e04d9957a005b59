/*
 * Runs a Thread's Event_Run on a thread started through the runtime's registry, and keeps that
 * thread's stop source so that Kill can end its waits. Sleep waits on the condition variable with
 * that stop token, first for the period and then for as long as Suspend holds it. Each thread
 * keeps its token for CurrentStopToken, and an exception that escapes Event_Run is posted to the
 * main thread.
 */
#include "platform/Thread.h"

#include "platform/MainThread.h"
#include "platform/Runtime.h"
#include "platform/RuntimeException.h"
#include "platform/ThreadRegistry.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <utility>

namespace platform {
namespace {
// Set by runOnThisThread on each registry thread; elsewhere it stays default-constructed, a token
// that never stops.
thread_local std::stop_token currentStop;
} // namespace

void Thread::Kill() {
    const std::lock_guard lock(mutex_);
    // A Sleep under way wakes by itself: it waits on the stop as well.
    stop_.request_stop();
}

void Thread::Resume() {
    const std::lock_guard lock(mutex_);
    suspended_ = false;
    wake_.notify_all();
}

void Thread::Run() {
    const std::lock_guard lock(mutex_);
    if (running_) {
        throw RuntimeException("The thread is already running.");
    }
    // The lambda holds this pointer, so the object lives until runOnThisThread returns;
    // shared_from_this throws when no shared_ptr owns the object.
    std::shared_ptr<Thread> self = shared_from_this();
    stop_ = Runtime::Current().Threads().Start(
        [self = std::move(self)](std::stop_token stop) { self->runOnThisThread(std::move(stop)); });
    running_ = true;
}

void Thread::Sleep(std::int64_t milliseconds) {
    std::unique_lock lock(mutex_);
    const std::stop_token stop = stop_.get_token();
    // The predicate is always false, so only the period's end or a stop ends this wait; a Resume
    // does not cut it short.
    wake_.wait_for(lock, stop, std::chrono::milliseconds(milliseconds), [] { return false; });
    // Then the thread stays here while suspended, until Resume clears the flag or a stop is asked
    // for.
    wake_.wait(lock, stop, [this] { return !suspended_; });
}

void Thread::Suspend() {
    const std::lock_guard lock(mutex_);
    suspended_ = true;
}

std::stop_token Thread::CurrentStopToken() {
    return currentStop;
}

void Thread::runOnThisThread(std::stop_token stop) {
    currentStop = std::move(stop);
    try {
        Event_Run();
    } catch (...) {
        // The main thread reports it, where the report can be shown.
        try {
            MainThread::Post([error = std::current_exception()] { std::rethrow_exception(error); });
        } catch (...) {
            std::cerr << "An exception left a thread with no event loop to report it." << std::endl;
        }
    }
    const std::lock_guard lock(mutex_);
    running_ = false;
}

} // namespace platform

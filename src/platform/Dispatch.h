#pragma once

#include <utility>

namespace platform {

// Hands the exception in flight to the application's UnhandledException event. Only Dispatch
// and DispatchReturning call it, from their catch blocks.
void HandleCurrentException() noexcept;

// Every call from the event loop into the program (an event, a timer's action, a menu
// handler, work posted to the main thread) runs through here, so that no exception ever
// unwinds through the event loop: it goes to the application's UnhandledException event and
// the program keeps running.
template <typename Callable> void Dispatch(Callable&& callable) noexcept {
    try {
        std::forward<Callable>(callable)();
    } catch (...) {
        HandleCurrentException();
    }
}

// The same for a handler with a result; a handler that fails gives the fallback.
template <typename Result, typename Callable>
Result DispatchReturning(Result fallback, Callable&& callable) noexcept {
    try {
        return std::forward<Callable>(callable)();
    } catch (...) {
        HandleCurrentException();
        return fallback;
    }
}

} // namespace platform

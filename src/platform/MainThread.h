#pragma once

#include <functional>

namespace platform::MainThread {

// Runs the work on the main thread at the event loop's next turn, through the dispatch point.
// Callable from any thread.
void Post(std::function<void()> work);

} // namespace platform::MainThread

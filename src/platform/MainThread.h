#pragma once

#include <functional>

namespace platform::MainThread {

// Runs the work on the main thread at the event loop's next turn, through the dispatch point.
// Callable from any thread. Work that comes due once the program is quitting is dropped.
void Post(std::function<void()> work);

} // namespace platform::MainThread

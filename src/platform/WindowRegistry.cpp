/*
 * Owns the live windows through shared pointers, in the order they were added. Find looks a window
 * up by class name, Remove takes one out by identity and returns its reference, and Clear empties
 * the list before any window is released.
 */
#include "platform/WindowRegistry.h"

#include "platform/Window.h"

#include <algorithm>

namespace platform {

void WindowRegistry::Add(std::shared_ptr<Window> window) {
    windows_.push_back(std::move(window));
}

// When several windows share a class name, the one added first is found.
Window* WindowRegistry::Find(const std::string& className) const {
    const auto found = std::find_if(windows_.begin(), windows_.end(), [&](const auto& window) {
        return window->ClassName() == className;
    });
    return found != windows_.end() ? found->get() : nullptr;
}

std::shared_ptr<Window> WindowRegistry::Remove(const Window* window) {
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [&](const auto& live) { return live.get() == window; });
    if (found == windows_.end()) {
        return nullptr;
    }
    // Copied before the erase, so the window outlives its removal for as long as the caller holds
    // the result.
    std::shared_ptr<Window> removed = *found;
    windows_.erase(found);
    return removed;
}

void WindowRegistry::Clear() {
    // Moved out first, so that a window closing as it goes finds the registry consistent.
    std::vector<std::shared_ptr<Window>> closing;
    closing.swap(windows_);
}

} // namespace platform

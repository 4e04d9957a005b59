#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Window;

// The windows that are open, shown or hidden, found by their class name. The registry keeps
// them alive until they close.
class WindowRegistry {
public:
    void Add(std::shared_ptr<Window> window);
    Window* Find(const std::string& className) const;
    // Takes the window out and hands back the registry's reference to it.
    std::shared_ptr<Window> Remove(const Window* window);
    void Clear();

private:
    std::vector<std::shared_ptr<Window>> windows_;
};

} // namespace platform

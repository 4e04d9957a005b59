#pragma once

#include "platform/IllegalCastException.h"
#include "platform/Runtime.h"
#include "platform/Window.h"
#include "platform/WindowRegistry.h"

#include <memory>
#include <string>

namespace platform {

// The live window of that class, shown or hidden; otherwise a new one, built and hidden.
template <typename T> T& SingleInstanceWindow(const std::string& className) {
    WindowRegistry& windows = Runtime::Current().Windows();
    if (Window* live = windows.Find(className)) {
        auto* window = dynamic_cast<T*>(live);
        if (window == nullptr) {
            throw IllegalCastException("The window " + className +
                                       " is not of the class asked for.");
        }
        return *window;
    }
    auto window = std::make_shared<T>();
    window->Construct();
    windows.Add(window);
    return *window;
}

} // namespace platform

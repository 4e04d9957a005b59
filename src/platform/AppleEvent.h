#pragma once

#include <string>

namespace platform {

// An event sent to the application by the system, named by its class and ID (four-letter
// texts such as "aevt" and "quit").
struct AppleEvent {
    std::string EventClass;
    std::string EventID;
};

} // namespace platform

#pragma once

#include "platform/RuntimeException.h"

namespace platform {

// A user-interface operation was requested from a thread other than the main one.
class ThreadAccessingUIException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

} // namespace platform

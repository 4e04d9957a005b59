#pragma once

#include "platform/RuntimeException.h"

namespace platform {

// An object is not of the class that the caller asked for.
class IllegalCastException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

} // namespace platform

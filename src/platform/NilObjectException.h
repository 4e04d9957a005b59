#pragma once

#include "platform/RuntimeException.h"

namespace platform {

// An object that an operation needs is missing (a null reference).
class NilObjectException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

} // namespace platform

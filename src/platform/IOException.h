#pragma once

#include "platform/RuntimeException.h"

namespace platform {

// A file could not be opened, created, written or committed.
class IOException : public RuntimeException {
public:
    using RuntimeException::RuntimeException;
};

} // namespace platform

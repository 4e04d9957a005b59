#pragma once

#include "platform/NilObjectException.h"

#include <memory>

namespace platform {

// The object behind a reference that may be null; a null one raises NilObjectException, as
// using a missing object does.
template <typename Pointer> auto& NonNull(const Pointer& object) {
    if (!object) {
        throw NilObjectException("An object that the operation needs does not exist.");
    }
    return *object;
}

} // namespace platform

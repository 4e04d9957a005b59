#pragma once

#include <dlfcn.h>

namespace platform {

// Looks up a function of a library opened with dlopen, as the pointer type it is kept in;
// false when the library lacks it.
template <typename Function>
bool ResolveSymbol(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace platform

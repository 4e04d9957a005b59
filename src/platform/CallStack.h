#pragma once

#include <string>
#include <vector>

namespace platform {

// Readable call stacks for the layer's exceptions.
class CallStack {
public:
    // The calling thread's stack, innermost frame first, without the frames of the exception's
    // own construction. Each entry is a demangled function name, or module+offset when the
    // function has no exported name.
    static std::vector<std::string> Capture();

    // A mangled C++ name made readable; the name unchanged when it is not a mangled one.
    static std::string Demangle(const char* mangledName);
};

} // namespace platform

/*
 * Builds the layer's exceptions, taking the call stack either from CallStack at construction or
 * from the caller.
 */
#include "platform/RuntimeException.h"

#include "platform/CallStack.h"

#include <typeinfo>
#include <utility>

namespace platform {

// The stack is captured when the exception object is made, so it shows the creating code rather
// than a later rethrow.
RuntimeException::RuntimeException(std::string message, std::int64_t errorNumber)
    : message_(std::move(message)), errorNumber_(errorNumber), stack_(CallStack::Capture()) {}

RuntimeException::RuntimeException(std::string message, std::int64_t errorNumber,
                                   std::vector<std::string> stack)
    : message_(std::move(message)), errorNumber_(errorNumber), stack_(std::move(stack)) {}

std::string RuntimeException::ClassName() const {
    // typeid of *this names the dynamic type, so a NilObjectException reports its own class and
    // not RuntimeException.
    return CallStack::Demangle(typeid(*this).name());
}

} // namespace platform

#include "platform/RuntimeException.h"

#include "platform/CallStack.h"

#include <typeinfo>
#include <utility>

namespace platform {

RuntimeException::RuntimeException(std::string message, std::int64_t errorNumber)
    : message_(std::move(message)), errorNumber_(errorNumber), stack_(CallStack::Capture()) {}

RuntimeException::RuntimeException(NoStack, std::string message, std::int64_t errorNumber)
    : message_(std::move(message)), errorNumber_(errorNumber) {}

std::string RuntimeException::ClassName() const {
    return CallStack::Demangle(typeid(*this).name());
}

} // namespace platform

/*
 * Keeps a non-layer exception's class name and message, with an empty stack.
 */
#include "platform/ForeignException.h"

#include <utility>

namespace platform {

ForeignException::ForeignException(std::string className, std::string message)
    : RuntimeException(std::move(message), 0, {}), className_(std::move(className)) {}

} // namespace platform

#pragma once

#include "platform/RuntimeException.h"

#include <string>

namespace platform {

// Stands for an exception that is not one of the layer's (a standard library one, say) when it
// reaches the unhandled-exception report. It keeps the original's class name and message; the
// place where the original was thrown is not known, so its stack is empty.
class ForeignException : public RuntimeException {
public:
    ForeignException(std::string className, std::string message);

    std::string ClassName() const override { return className_; }

private:
    std::string className_;
};

} // namespace platform

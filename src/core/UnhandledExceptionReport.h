#pragma once

#include <string>

namespace platform {
class RuntimeException;
}

// The text that tells the user about an exception that nothing handled: the heading, then the
// class, number, message and at most the first four stack entries. A null exception gives the
// heading alone.
std::string unhandledExceptionReport(const platform::RuntimeException* error);

/*
 * Builds the report one line at a time, putting a newline before each part after the heading. It
 * leaves out the message line when the message is empty.
 */
#include "core/UnhandledExceptionReport.h"

#include "platform/RuntimeException.h"

#include <algorithm>
#include <string>

namespace {
constexpr const char* kLineEnding = "\n";
constexpr std::size_t kShownStackEntries = 4;
} // namespace

std::string unhandledExceptionReport(const platform::RuntimeException* error) {
    std::string report = "Unhandled exception";
    if (error == nullptr) {
        return report;
    }
    report += kLineEnding;
    report += "Type: " + error->ClassName();
    report += kLineEnding;
    report += "Number: " + std::to_string(error->ErrorNumber());
    if (!error->Message().empty()) {
        report += kLineEnding;
        report += "Message: " + error->Message();
    }
    const auto& stack = error->Stack();
    const std::size_t shown = std::min(stack.size(), kShownStackEntries);
    for (std::size_t i = 0; i < shown; ++i) {
        report += kLineEnding;
        // Example: a stack {a, b, c, d, e} gives the lines "Stack: a", "- b", "- c" and "- d". An
        // empty stack adds no stack line at all.
        report += (i == 0 ? "Stack: " : "- ") + stack[i];
    }
    return report;
}

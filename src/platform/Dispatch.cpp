/*
 * Routes the exception being handled into the registered application's UnhandledException event.
 * HandleCurrentException rethrows it to sort it by type, wrapping anything that is not a
 * RuntimeException in a ForeignException named after its demangled type. deliver finds the
 * application through the current Runtime and writes a line to standard error when there is none
 * or when the event fails.
 */
#include "platform/Dispatch.h"

#include "platform/Application.h"
#include "platform/CallStack.h"
#include "platform/ForeignException.h"
#include "platform/Runtime.h"

#include <cxxabi.h>
#include <iostream>
#include <typeinfo>

namespace platform {
namespace {

std::string currentExceptionClassName() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type != nullptr ? CallStack::Demangle(type->name()) : std::string("unknown exception");
}

// Used only when no application object can take the report, or when its handler failed.
void writeLastResortReport(const RuntimeException& error, const char* context) {
    std::cerr << context << ": " << error.ClassName() << ": " << error.Message() << std::endl;
}

void deliver(const RuntimeException& error) noexcept {
    try {
        Runtime* runtime = Runtime::CurrentOrNull();
        Application* application = runtime != nullptr ? runtime->RegisteredApplication() : nullptr;
        if (application == nullptr) {
            writeLastResortReport(error, "Unhandled exception before start-up");
            return;
        }
        // False means the event left the exception unhandled, so it is written out and the program
        // quits with status 1.
        if (!application->Event_UnhandledException(&error)) {
            writeLastResortReport(error, "Unhandled exception");
            application->Quit(1);
        }
    } catch (...) {
        writeLastResortReport(error, "Unhandled exception while reporting an exception");
    }
}

} // namespace

void HandleCurrentException() noexcept {
    try {
        // Must run inside a catch block: with no exception in flight, a bare rethrow calls
        // std::terminate.
        throw;
    } catch (const RuntimeException& error) {
        deliver(error);
    } catch (const std::exception& error) {
        deliver(ForeignException(currentExceptionClassName(), error.what()));
    } catch (...) {
        deliver(ForeignException(currentExceptionClassName(), {}));
    }
}

} // namespace platform

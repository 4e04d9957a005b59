/*
 * Copies the class name, message and stack depth of each error handed to Event_UnhandledException
 * into reports. handles sets what the event returns, and failsWhileReporting makes it throw
 * instead.
 */
#pragma once

#include "platform/Application.h"
#include "platform/RuntimeException.h"

#include <string>
#include <vector>

// An application object that keeps what reached its UnhandledException event.
class RecordingApplication : public platform::Application {
public:
    struct Report {
        std::string className;
        std::string message;
        std::size_t stackSize = 0;
    };

    std::vector<Report> reports;
    bool handles = true;
    bool failsWhileReporting = false;

    bool Event_UnhandledException(const platform::RuntimeException* error) override {
        // Throws before recording, so reports stays unchanged.
        if (failsWhileReporting) {
            throw platform::RuntimeException("the report failed too");
        }
        reports.push_back({error->ClassName(), error->Message(), error->Stack().size()});
        return handles;
    }
};

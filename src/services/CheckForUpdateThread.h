#pragma once

#include "platform/Thread.h"

#include <string>

// Asks the maker's web site once for its version text and, when it names this program but not
// the running version, has the main thread tell the user.
class CheckForUpdateThread : public platform::Thread {
public:
    static std::string NewVersionAvailableMessage(const std::string& language);

protected:
    void Event_Run() override;
};

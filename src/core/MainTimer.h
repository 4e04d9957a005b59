#pragma once

#include "platform/Timer.h"

// The sampling timer: one odometer step every 100 ms for the whole run.
class MainTimer : public platform::Timer {
public:
    MainTimer();

protected:
    void Event_Action() override;
};

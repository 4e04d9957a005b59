#pragma once

#include "e2e/support/PrivateHome.h"
#include "e2e/support/ProgramEnvironment.h"
#include "e2e/support/Xdotool.h"
#include "e2e/support/Xprop.h"
#include "e2e/support/XvfbSession.h"

namespace e2e {

// Everything a test needs to run the program as a person would, apart from the program: a
// private X server, a private home, the environment to start the program in, and xdotool and
// xprop on that display. Make it a member of the test's fixture, before the programs it
// starts, so that they end before their display does.
class DesktopSession {
public:
    DesktopSession()
        : environment_(home_, xvfb_.display()), xdotool_(xvfb_.display()), xprop_(xvfb_.display()) {
    }

    const QString& display() const { return xvfb_.display(); }
    QSize screenSize() const { return xvfb_.screenSize(); }
    const PrivateHome& home() const { return home_; }
    ProgramEnvironment& environment() { return environment_; }
    Xdotool& xdotool() { return xdotool_; }
    Xprop& xprop() { return xprop_; }

private:
    XvfbSession xvfb_;
    PrivateHome home_;
    ProgramEnvironment environment_;
    Xdotool xdotool_;
    Xprop xprop_;
};

} // namespace e2e

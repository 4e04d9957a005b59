#pragma once

#include "e2e/support/OpenboxSession.h"
#include "e2e/support/PrivateHome.h"
#include "e2e/support/ProgramEnvironment.h"
#include "e2e/support/Xdotool.h"
#include "e2e/support/Xprop.h"
#include "e2e/support/XvfbSession.h"

#include <memory>

namespace e2e {

// Whether the display has a window manager: a bare X server maps windows where they ask to be
// and draws no frame; openbox frames, places, minimises and closes them as a desktop does.
enum class WindowManager { None, Openbox };

// Everything a test needs to run the program as a person would, apart from the program: a
// private X server, a private home, the environment to start the program in, and xdotool and
// xprop on that display, with a window manager if asked for. Make it a member of the test's
// fixture, before the programs it starts, so that they end before their display does.
class DesktopSession {
public:
    explicit DesktopSession(WindowManager windowManager = WindowManager::None,
                            QSize screen = XvfbSession::kDefaultScreen)
        : xvfb_(screen), environment_(home_, xvfb_.display()), xdotool_(xvfb_.display()),
          xprop_(xvfb_.display()) {
        if (windowManager == WindowManager::Openbox) {
            openbox_ = std::make_unique<OpenboxSession>(xvfb_.display(), environment_.variables());
        }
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
    std::unique_ptr<OpenboxSession> openbox_; // ends before the display does
};

} // namespace e2e

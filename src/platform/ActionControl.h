#pragma once

#include "platform/Control.h"

#include <functional>

namespace platform {

// A control that raises Action: a push button when pressed, a radio button or check box when
// its value changes.
class ActionControl : public Control {
public:
    void SetActionHandler(std::function<void()> handler) { actionHandler_ = std::move(handler); }

protected:
    using Control::Control;
    void RaiseAction();

private:
    std::function<void()> actionHandler_;
};

} // namespace platform

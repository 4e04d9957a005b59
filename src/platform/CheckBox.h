/*
 * A two-state button that raises Action on every change of value, whether it becomes ticked or
 * unticked.
 */
#pragma once

#include "platform/TwoStateButton.h"

namespace platform {

class CheckBox final : public TwoStateButton {
public:
    CheckBox();

protected:
    bool RaisesActionFor(bool /*value*/) const override { return true; }
};

} // namespace platform

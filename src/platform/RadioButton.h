#pragma once

#include "platform/TwoStateButton.h"

namespace platform {

// One choice of several: selecting it deselects the other radio buttons of the same parent.
class RadioButton final : public TwoStateButton {
public:
    RadioButton();

protected:
    bool RaisesActionFor(bool value) const override { return value; }
};

} // namespace platform

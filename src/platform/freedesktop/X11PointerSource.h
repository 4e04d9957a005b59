#pragma once

#include "platform/PointerSource.h"

namespace platform {

// The pointer as the X server gives it, wherever it is on the screens.
class X11PointerSource final : public PointerSource {
public:
    std::optional<ScreenPoint> Position() override;
};

} // namespace platform

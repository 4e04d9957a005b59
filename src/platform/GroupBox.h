#pragma once

#include "platform/Control.h"

#include <string>

class QGroupBox;

namespace platform {

// A captioned frame around the controls that name it as their parent.
class GroupBox final : public Control {
public:
    GroupBox();

    std::string Caption() const;
    void SetCaption(const std::string& caption);

private:
    QGroupBox* box_;
};

} // namespace platform

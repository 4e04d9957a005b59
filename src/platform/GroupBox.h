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

    // The caption across the box; its height counts against the room above the box's controls.
    QSize NeededSize() const override;
    // How far below the box's top its controls may start, clear of the caption and the frame.
    int CaptionHeight() const;

private:
    QGroupBox* box_;
};

} // namespace platform

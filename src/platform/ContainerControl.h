#pragma once

#include "platform/Control.h"
#include "platform/ControlList.h"

#include <memory>
#include <string>

namespace platform {

// A panel with controls of its own, laid out in the panel's coordinates. When the panel is
// given another size, each control keeps its distance to the edges it is locked to.
class ContainerControl : public Control {
public:
    ContainerControl();
    ~ContainerControl() override;

    // Builds the panel: Layout, then CreateControls.
    void Construct();

    void AddControl(std::shared_ptr<Control> control);
    const ControlList& Controls() const { return controls_; }

    void SetBounds(int left, int top, int width, int height) override;
    // Its controls take the panel's scale.
    void SetScale(double scale) override;
    // A panel has no text of its own; its controls' needs count on their own.
    QSize NeededSize() const override;
    void RaiseOpen() override;

protected:
    virtual void Layout() {}
    virtual void CreateControls() {}

private:
    ControlList controls_;
};

} // namespace platform

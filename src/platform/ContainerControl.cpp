/*
 * A panel whose children hang on its own QWidget, with bounds, scale and Open passed down from the
 * panel to its children. Construct runs Layout, which gives the panel its size, and then
 * CreateControls, which adds the children. Each child takes the panel's scale as it is added.
 */
#include "platform/ContainerControl.h"

#include <QSize>
#include <QWidget>

namespace platform {

ContainerControl::ContainerControl() : Control(new QWidget) {}

ContainerControl::~ContainerControl() {
    // The children are let go before the base destructor deletes the panel's widget.
    controls_.Clear();
}

void ContainerControl::Construct() {
    Layout();
    CreateControls();
}

void ContainerControl::AddControl(std::shared_ptr<Control> control) {
    // The widget is given the panel as parent first, so the visibility set next applies inside the
    // panel instead of opening a window of its own.
    control->NativeWidget()->setParent(NativeWidget());
    control->NativeWidget()->setVisible(control->Visible());
    control->SetScale(Scale());
    controls_.Add(std::move(control));
}

void ContainerControl::SetBounds(int left, int top, int width, int height) {
    // The growth is measured against the previous table bounds, before they are replaced.
    const int grownWidth = width - TableBounds().width;
    const int grownHeight = height - TableBounds().height;
    Control::SetBounds(left, top, width, height);
    for (const auto& control : controls_.All()) {
        int childLeft = control->TableBounds().left;
        int childTop = control->TableBounds().top;
        int childWidth = control->TableBounds().width;
        int childHeight = control->TableBounds().height;
        // Example: a panel widened from 500 to 560 gives grownWidth 60. A child locked left and
        // right widens by 60, a child locked only right moves 60 to the right, and a child locked
        // only left keeps its place and width.
        if (control->LockRight()) {
            (control->LockLeft() ? childWidth : childLeft) += grownWidth;
        }
        if (control->LockBottom()) {
            (control->LockTop() ? childHeight : childTop) += grownHeight;
        }
        control->SetBounds(childLeft, childTop, childWidth, childHeight);
    }
}

void ContainerControl::SetScale(double scale) {
    Control::SetScale(scale);
    for (const auto& control : controls_.All()) {
        control->SetScale(scale);
    }
}

QSize ContainerControl::NeededSize() const {
    return {0, 0};
}

void ContainerControl::RaiseOpen() {
    for (const auto& control : controls_.All()) {
        control->RaiseOpen();
    }
    // The children are raised before the panel's own handler.
    Control::RaiseOpen();
}

} // namespace platform

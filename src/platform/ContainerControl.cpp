#include "platform/ContainerControl.h"

#include <QWidget>

namespace platform {

ContainerControl::ContainerControl() : Control(new QWidget) {}

ContainerControl::~ContainerControl() {
    controls_.Clear();
}

void ContainerControl::Construct() {
    Layout();
    CreateControls();
}

void ContainerControl::AddControl(std::shared_ptr<Control> control) {
    control->NativeWidget()->setParent(NativeWidget());
    control->NativeWidget()->setVisible(control->Visible());
    controls_.Add(std::move(control));
}

void ContainerControl::SetBounds(int left, int top, int width, int height) {
    const int grownWidth = width - Width();
    const int grownHeight = height - Height();
    Control::SetBounds(left, top, width, height);
    for (const auto& control : controls_.All()) {
        int childLeft = control->Left();
        int childTop = control->Top();
        int childWidth = control->Width();
        int childHeight = control->Height();
        if (control->LockRight()) {
            (control->LockLeft() ? childWidth : childLeft) += grownWidth;
        }
        if (control->LockBottom()) {
            (control->LockTop() ? childHeight : childTop) += grownHeight;
        }
        control->SetBounds(childLeft, childTop, childWidth, childHeight);
    }
}

void ContainerControl::RaiseOpen() {
    for (const auto& control : controls_.All()) {
        control->RaiseOpen();
    }
    Control::RaiseOpen();
}

} // namespace platform

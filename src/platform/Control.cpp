#include "platform/Control.h"

#include "platform/Dispatch.h"

#include <QString>
#include <QWidget>

namespace platform {

Control::Control(QWidget* widget) : widget_(widget) {}

Control::~Control() {
    delete widget_;
}

void Control::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    widget_->setGeometry(left, top, width, height);
}

void Control::SetLocks(bool left, bool top, bool right, bool bottom) {
    lockLeft_ = left;
    lockTop_ = top;
    lockRight_ = right;
    lockBottom_ = bottom;
}

bool Control::Enabled() const {
    return widget_->isEnabled();
}

void Control::SetEnabled(bool enabled) {
    widget_->setEnabled(enabled);
}

void Control::SetVisible(bool visible) {
    visible_ = visible;
    // A control not yet placed in a window would show as a window of its own.
    if (widget_->parentWidget() != nullptr) {
        widget_->setVisible(visible);
    }
}

std::string Control::HelpTag() const {
    return widget_->toolTip().toStdString();
}

void Control::SetHelpTag(const std::string& helpTag) {
    widget_->setToolTip(QString::fromStdString(helpTag));
}

void Control::RaiseOpen() {
    if (openHandler_) {
        Dispatch(openHandler_);
    }
}

} // namespace platform

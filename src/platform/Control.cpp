/*
 * Wraps one QWidget. Table bounds and the window scale are kept apart and combined into the
 * widget's pixel geometry whenever either changes. Position, size, enabled state and help tag are
 * read from the widget itself. Locks, tab settings and the visible flag are stored on the control,
 * and the visible flag reaches the widget only once the widget has a parent.
 */
#include "platform/Control.h"

#include "platform/Dispatch.h"
#include "platform/WindowScale.h"

#include <QString>
#include <QWidget>

namespace platform {

Control::Control(QWidget* widget) : widget_(widget) {}

Control::~Control() {
    // The control deletes the widget it was given along with itself.
    delete widget_;
}

int Control::Left() const {
    return widget_->x();
}

int Control::Top() const {
    return widget_->y();
}

int Control::Width() const {
    return widget_->width();
}

int Control::Height() const {
    return widget_->height();
}

void Control::SetBounds(int left, int top, int width, int height) {
    bounds_ = {left, top, width, height};
    // The bounds are stored unscaled, so a later change of scale can recompute the geometry from
    // the same table values.
    applyGeometry();
}

void Control::SetScale(double scale) {
    scale_ = scale;
    applyGeometry();
}

QSize Control::NeededSize() const {
    return widget_->sizeHint();
}

// Each of the four values goes through WindowScale::scaled with the current scale.
void Control::applyGeometry() {
    using WindowScale::scaled;
    widget_->setGeometry(scaled(bounds_.left, scale_), scaled(bounds_.top, scale_),
                         scaled(bounds_.width, scale_), scaled(bounds_.height, scale_));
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

void Control::SetVisible(bool visible) {
    // The flag is kept even while the widget has no parent, so that AddControl can apply it once
    // the control is placed in a panel.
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

// Without a handler, Open does nothing.
void Control::RaiseOpen() {
    if (openHandler_) {
        Dispatch(openHandler_);
    }
}

} // namespace platform

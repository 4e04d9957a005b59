/*
 * Wraps a QGroupBox as a Control whose caption is the box's title.
 */
#include "platform/GroupBox.h"

#include <QGroupBox>

namespace platform {

GroupBox::GroupBox() : Control(new QGroupBox), box_(static_cast<QGroupBox*>(NativeWidget())) {}

std::string GroupBox::Caption() const {
    return box_->title().toStdString();
}

void GroupBox::SetCaption(const std::string& caption) {
    box_->setTitle(QString::fromStdString(caption));
}

// Height 0: the caption's height is counted through CaptionHeight, not here.
QSize GroupBox::NeededSize() const {
    return {box_->minimumSizeHint().width(), 0};
}

int GroupBox::CaptionHeight() const {
    return box_->contentsRect().top();
}

} // namespace platform

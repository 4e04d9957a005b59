#include "platform/TextField.h"

#include <QLineEdit>

namespace platform {

TextField::TextField() : Control(new QLineEdit), field_(static_cast<QLineEdit*>(NativeWidget())) {}

std::string TextField::Text() const {
    return field_->text().toStdString();
}

void TextField::SetText(const std::string& text) {
    field_->setText(QString::fromStdString(text));
}

} // namespace platform

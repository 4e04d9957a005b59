#include "platform/PushButton.h"

#include <QPushButton>

namespace platform {

PushButton::PushButton() : PushButton(new QPushButton) {}

PushButton::PushButton(QPushButton* button) : ActionControl(button), button_(button) {
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, [this] { RaiseAction(); });
}

std::string PushButton::Caption() const {
    return button_->text().toStdString();
}

void PushButton::SetCaption(const std::string& caption) {
    button_->setText(QString::fromStdString(caption));
}

bool PushButton::Default() const {
    return button_->isDefault();
}

void PushButton::SetDefault(bool isDefault) {
    button_->setDefault(isDefault);
}

void PushButton::Push() {
    button_->click();
}

} // namespace platform

/*
 * Wraps a checkable Qt button: a toggle by the user raises Action through the toggled signal,
 * while SetValue raises Action itself, also when the value does not change.
 */
#include "platform/TwoStateButton.h"

#include <QAbstractButton>

namespace platform {

TwoStateButton::TwoStateButton(QAbstractButton* button) : ActionControl(button), button_(button) {
    button_->setCheckable(true);
    QObject::connect(button_, &QAbstractButton::toggled, [this](bool checked) {
        if (!settingFromCode_ && RaisesActionFor(checked)) {
            RaiseAction();
        }
    });
}

std::string TwoStateButton::Caption() const {
    return button_->text().toStdString();
}

void TwoStateButton::SetCaption(const std::string& caption) {
    button_->setText(QString::fromStdString(caption));
}

bool TwoStateButton::Value() const {
    return button_->isChecked();
}

void TwoStateButton::SetValue(bool value) {
    // setChecked emits toggled only on a change; the flag keeps that emission from raising Action
    // a second time.
    settingFromCode_ = true;
    button_->setChecked(value);
    settingFromCode_ = false;
    if (RaisesActionFor(value)) {
        RaiseAction();
    }
}

} // namespace platform

/*
 * Builds the push button on a QPushButton that is handed to ActionControl. Each click, whether
 * from the user or from Push, raises the control's action. NeededSize asks the style for the
 * margins around the caption text, so the width follows the caption.
 */
#include "platform/PushButton.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace platform {

PushButton::PushButton() : PushButton(new QPushButton) {}

PushButton::PushButton(QPushButton* button) : ActionControl(button), button_(button) {
    // Without this, Qt can make a focused button in a dialog act as the default one; only
    // SetDefault decides that here.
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

QSize PushButton::NeededSize() const {
    const QSize caption = button_->fontMetrics().size(Qt::TextShowMnemonic, button_->text());
    // An option without text: the style measures the margins around the caption alone.
    QStyleOptionButton option;
    option.initFrom(button_);
    // The default-button feature can change the style's frame, so it must match the button's
    // current state.
    option.features =
        button_->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
    option.rect = QRect(QPoint(), caption);
    const QSize withMargins =
        button_->style()->sizeFromContents(QStyle::CT_PushButton, &option, caption, button_);
    // The width is the caption plus the style's margins; the height is Qt's own hint.
    return {withMargins.width(), button_->sizeHint().height()};
}

} // namespace platform

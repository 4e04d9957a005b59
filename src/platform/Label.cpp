#include "platform/Label.h"

#include <QLabel>

namespace platform {

Label::Label() : Control(new QLabel), label_(static_cast<QLabel*>(NativeWidget())) {
    label_->setTextFormat(Qt::PlainText);
}

std::string Label::Text() const {
    return label_->text().toStdString();
}

void Label::SetText(const std::string& text) {
    label_->setText(QString::fromStdString(text));
}

void Label::SetTextAlign(int alignment) {
    const Qt::Alignment horizontal = alignment == AlignCenter  ? Qt::AlignHCenter
                                     : alignment == AlignRight ? Qt::AlignRight
                                                               : Qt::AlignLeft;
    label_->setAlignment(horizontal | Qt::AlignVCenter);
}

} // namespace platform

#include "platform/TextField.h"

#include <QLineEdit>
#include <QStyle>

namespace platform {
namespace {
// Digits are equally wide in desktop fonts; a comma takes the point's room.
constexpr QLatin1String kFiveCharacterNumber("00.00");
// What Qt's own hint makes room for: seventeen of these.
constexpr int kHintCharacters = 17;
} // namespace

TextField::TextField() : Control(new QLineEdit), field_(static_cast<QLineEdit*>(NativeWidget())) {}

std::string TextField::Text() const {
    return field_->text().toStdString();
}

void TextField::SetText(const std::string& text) {
    field_->setText(QString::fromStdString(text));
}

QSize TextField::NeededSize() const {
    const QSize hint = field_->sizeHint();
    const QFontMetrics metrics = field_->fontMetrics();
    const int hintText = metrics.horizontalAdvance(QLatin1Char('x')) * kHintCharacters;
    // The cursor after the last digit, so that the field need not scroll to show it.
    const int cursor = field_->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, field_);
    return {hint.width() - hintText + metrics.horizontalAdvance(kFiveCharacterNumber) + cursor,
            hint.height()};
}

} // namespace platform

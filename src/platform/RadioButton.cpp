/*
 * Gives TwoStateButton a QRadioButton as its native widget.
 */
#include "platform/RadioButton.h"

#include <QRadioButton>

namespace platform {

RadioButton::RadioButton() : TwoStateButton(new QRadioButton) {}

} // namespace platform

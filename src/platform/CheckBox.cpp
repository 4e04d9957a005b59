/*
 * A check box is a two-state button backed by a new QCheckBox widget.
 */
#include "platform/CheckBox.h"

#include <QCheckBox>

namespace platform {

CheckBox::CheckBox() : TwoStateButton(new QCheckBox) {}

} // namespace platform

#pragma once

#include "e2e/support/Xdotool.h"

#include <QString>
#include <optional>

namespace e2e {

// The text of a message box as a person can take it: a click into the text, Ctrl+A and Ctrl+C
// put it on the clipboard, which xclip reads back. Nothing when the clipboard stays empty.
std::optional<QString> messageBoxText(Xdotool& xdotool, const QString& display, WindowId box);

} // namespace e2e

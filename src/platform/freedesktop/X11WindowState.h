#pragma once

class QWidget;

namespace platform {

// Asks the window system to keep the top-level widget out of the task bar and the pager. Call
// it before the widget is shown; nothing happens outside X11.
void keepOutOfTaskBar(QWidget& widget);

} // namespace platform

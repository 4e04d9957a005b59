/*
 * Returns Qt's global cursor position, so there is always an answer.
 */
#include "platform/freedesktop/X11PointerSource.h"

#include <QCursor>
#include <QPoint>

namespace platform {

std::optional<ScreenPoint> X11PointerSource::Position() {
    const QPoint position = QCursor::pos();
    return ScreenPoint{position.x(), position.y()};
}

} // namespace platform

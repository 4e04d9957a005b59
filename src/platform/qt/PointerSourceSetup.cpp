/*
 * Picks how the pointer position is read from the session type: the plan's access is always
 * reported, and a source object is made only when the plan names X11; otherwise the source stays
 * empty.
 */
#include "platform/qt/PointerSourceSetup.h"

#include "platform/PointerSourceChoice.h"
#include "platform/qt/X11PointerSource.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform {

ChosenPointerSource ChoosePointerSource(const std::filesystem::path& /*resourcesFolder*/) {
    PointerSession session;
    session.wayland = IsWaylandSession(qgetenv("XDG_SESSION_TYPE").toStdString(),
                                       qgetenv("WAYLAND_DISPLAY").toStdString());
    const PointerSourcePlan plan = PlanPointerSource(session);
    ChosenPointerSource chosen;
    chosen.access = plan.access;
    if (plan.source == PointerSourceKind::X11) {
        chosen.source = std::make_unique<X11PointerSource>();
    }
    return chosen;
}

} // namespace platform

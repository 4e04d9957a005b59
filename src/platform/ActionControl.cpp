/*
 * Action runs the bound handler through the dispatch point, and does nothing when no handler is
 * set.
 */
#include "platform/ActionControl.h"

#include "platform/Dispatch.h"

namespace platform {

void ActionControl::RaiseAction() {
    if (actionHandler_) {
        Dispatch(actionHandler_);
    }
}

} // namespace platform

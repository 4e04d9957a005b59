#include "platform/Timer.h"

#include "platform/Dispatch.h"

#include <QTimer>
#include <algorithm>
#include <limits>
#include <utility>

namespace platform {

struct Timer::Backend {
    QTimer* timer = new QTimer;
    int firingDepth = 0;   // nested firings: an Action may open a modal loop
    bool orphaned = false; // the Timer went away while one of its firings ran
};

namespace {

int toInterval(std::int64_t milliseconds) {
    return static_cast<int>(
        std::clamp<std::int64_t>(milliseconds, 0, std::numeric_limits<int>::max()));
}

} // namespace

Timer::Timer() : backend_(std::make_unique<Backend>()) {
    backend_->timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(backend_->timer, &QTimer::timeout, [this] { fire(); });
}

Timer::~Timer() {
    backend_->timer->stop();
    QObject::disconnect(backend_->timer, nullptr, nullptr, nullptr);
    if (backend_->firingDepth > 0) {
        // Destroyed from its own Action (a window that closes itself, say): the firing that is
        // still on the stack frees the backend when it returns.
        backend_->orphaned = true;
        static_cast<void>(backend_.release());
        return;
    }
    delete backend_->timer;
}

void Timer::SetPeriod(std::int64_t milliseconds) {
    period_ = milliseconds;
    backend_->timer->setInterval(toInterval(milliseconds));
}

void Timer::SetMode(int mode) {
    mode_ = mode == ModeSingle || mode == ModeMultiple ? mode : ModeOff;
    if (mode_ == ModeOff) {
        backend_->timer->stop();
        return;
    }
    backend_->timer->setSingleShot(mode_ == ModeSingle);
    backend_->timer->start(toInterval(period_));
}

void Timer::SetActionHandler(std::function<void(Timer&)> handler) {
    actionHandler_ = std::move(handler);
}

void Timer::Event_Action() {
    if (actionHandler_) {
        actionHandler_(*this);
    }
}

void Timer::fire() {
    if (mode_ == ModeSingle) {
        mode_ = ModeOff;
    }
    Backend* backend = backend_.get();
    ++backend->firingDepth;
    Dispatch([this] { Event_Action(); });
    // From here on `this` may be gone; the backend is still ours.
    if (--backend->firingDepth == 0 && backend->orphaned) {
        backend->timer->deleteLater();
        delete backend;
    }
}

} // namespace platform

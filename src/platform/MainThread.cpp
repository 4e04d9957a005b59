#include "platform/MainThread.h"

#include "platform/Dispatch.h"
#include "platform/NilObjectException.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <utility>

namespace platform::MainThread {

void Post(std::function<void()> work) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        throw NilObjectException("There is no event loop to run the work.");
    }
    QMetaObject::invokeMethod(
        application, [work = std::move(work)] { Dispatch(work); }, Qt::QueuedConnection);
}

} // namespace platform::MainThread

#include "platform/MainThread.h"

#include "platform/Dispatch.h"
#include "platform/NilObjectException.h"
#include "platform/Runtime.h"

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
        application,
        [work = std::move(work)] {
            // Once the program is quitting, late work (a thread's notice) has no one to show to.
            const Runtime* runtime = Runtime::CurrentOrNull();
            if (runtime == nullptr || !runtime->QuitRequest().has_value()) {
                Dispatch(work);
            }
        },
        Qt::QueuedConnection);
}

} // namespace platform::MainThread

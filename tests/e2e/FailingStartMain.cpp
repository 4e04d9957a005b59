// The program with a start-up that fails before the event loop in the way its one argument
// names, or one that fails once its loop has ended, so that a test can see how it ends.
#include "core/App.h"
#include "core/StartUp.h"
#include "platform/Runtime.h"
#include "platform/qt/Launcher.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const char* failure = "";

// Registers the application and leaves no file descriptor free, so that the quit-signal
// bridge cannot make its pipe.
void useUpFileDescriptors() {
    platform::Runtime::Current().RegisterApplication(std::make_shared<App>());
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(lowestFree);
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(lowestFree);
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

// An application whose Open does nothing, so that no window or status item says anything.
class QuietApp : public App {
public:
    void Event_Open() override {}
};

// Quits at the loop's first turn, leaving a call behind that throws when quitting runs it.
void failAfterTheLoop() {
    platform::Runtime::Current().RegisterApplication(std::make_shared<QuietApp>());
    QCoreApplication* qtApplication = QCoreApplication::instance();
    QMetaObject::invokeMethod(
        qtApplication,
        [qtApplication] {
            QMetaObject::invokeMethod(
                qtApplication, [] { throw std::runtime_error("Nothing left to end"); },
                Qt::QueuedConnection);
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
}

void createApplication() {
    if (std::strcmp(failure, "unknown-exception") == 0) {
        throw 42;
    }
    if (std::strcmp(failure, "standard-exception") == 0) {
        throw std::logic_error("No application today");
    }
    if (std::strcmp(failure, "no-file-descriptors") == 0) {
        useUpFileDescriptors();
        return;
    }
    if (std::strcmp(failure, "exception-after-the-loop") == 0) {
        failAfterTheLoop();
        return;
    }
    NewAppInstance();
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        failure = argv[1];
    }
    return platform::RunApplication(argc, argv, {&createApplication, &ApplicationAddMenuHandlers});
}

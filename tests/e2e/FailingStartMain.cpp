// The program with a start-up that fails before the event loop in the way its one argument
// names, so that a test can see how it ends.
#include "core/App.h"
#include "core/StartUp.h"
#include "platform/Runtime.h"
#include "platform/qt/Launcher.h"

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
    NewAppInstance();
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        failure = argv[1];
    }
    return platform::RunApplication(argc, argv, {&createApplication, &ApplicationAddMenuHandlers});
}

#include "platform/qt/Launcher.h"

#include "platform/Application.h"
#include "platform/CallStack.h"
#include "platform/Dispatch.h"
#include "platform/Runtime.h"
#include "platform/RuntimeException.h"
#include "platform/ThreadRegistry.h"
#include "platform/qt/QtDesktopServices.h"
#include "platform/qt/QuitSignalBridge.h"
#include "platform/qt/SingleInstanceLock.h"

#include <QApplication>
#include <QMetaObject>
#include <csignal>
#include <cxxabi.h>
#include <exception>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <typeinfo>

namespace platform {
namespace {

// <bundle>/Contents/MacOS/<executable> keeps its resources in <bundle>/Contents/Resources.
std::string resourcesFolder(const std::filesystem::path& executable) {
    return (executable.parent_path().parent_path() / "Resources").string();
}

// The running executable, known before Qt starts; empty when the system does not say.
std::filesystem::path ownExecutable() {
    std::error_code error;
    return std::filesystem::canonical("/proc/self/exe", error);
}

std::optional<std::filesystem::path> lockFileOf(const std::filesystem::path& executable) {
    if (executable.empty()) {
        return std::nullopt;
    }
    return SingleInstanceLock::LockFileFor(executable);
}

std::string currentExceptionType() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type != nullptr ? CallStack::Demangle(type->name()) : std::string("unknown exception");
}

// The one line that a failure before the event loop leaves, whatever was thrown.
void reportStartupFailure() noexcept {
    try {
        try {
            throw;
        } catch (const RuntimeException& error) {
            std::cerr << "Start-up failed: " << error.ClassName() << ": " << error.Message()
                      << std::endl;
        } catch (const std::exception& error) {
            std::cerr << "Start-up failed: " << currentExceptionType() << ": " << error.what()
                      << std::endl;
        } catch (...) {
            std::cerr << "Start-up failed: " << currentExceptionType() << std::endl;
        }
    } catch (...) {
        // Not even the report could be written; the exit code still says it.
    }
}

int runOnQt(int argc, char** argv, const StartupSteps& steps) {
    QApplication qtApplication(argc, argv);
    // A status-area utility lives on when its last window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    const std::string executable = QCoreApplication::applicationFilePath().toStdString();
    Runtime runtime(std::make_unique<QtDesktopServices>(resourcesFolder(executable)), executable);
    steps.createApplication();
    steps.bindMenuHandlers();
    Application* application = runtime.RegisteredApplication();
    if (application == nullptr) {
        std::cerr << "Start-up failed: no application object was registered." << std::endl;
        return 1;
    }

    const QuitSignalBridge quitSignals([application] {
        Dispatch([application] {
            const AppleEvent quitEvent{"aevt", "quit"};
            application->Event_HandleAppleEvent(quitEvent, quitEvent.EventClass, quitEvent.EventID);
        });
    });
    QMetaObject::invokeMethod(
        &qtApplication, [application] { Dispatch([application] { application->Event_Open(); }); },
        Qt::QueuedConnection);

    const int exitCode = QApplication::exec();
    // A thread still waiting (for a reply, say) is stopped now, not at its time-out.
    runtime.Threads().StopAll();
    Dispatch([application] { application->Event_Close(); });
    // What closing left for the loop (windows and timers let go) is done before Qt goes.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return exitCode;
}

} // namespace

int RunApplication(int argc, char** argv, const StartupSteps& steps) {
    // A closed pipe (a stderr that nobody reads any more) is an error to the writer, not death.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        // Before anything else: a second instance leaves without a window, a bus name or a
        // file of its own.
        const SingleInstanceLock instanceLock(lockFileOf(ownExecutable()));
        if (instanceLock.HeldElsewhere()) {
            return 0;
        }
        if (!instanceLock.Problem().empty()) {
            std::cerr << instanceLock.Problem() << "; running without it." << std::endl;
        }
        // Everything that escapes from here came before the event loop: the loop's own
        // callbacks all go through the dispatch point, which lets nothing through.
        return runOnQt(argc, argv, steps);
    } catch (...) {
        reportStartupFailure();
        return 1;
    }
}

} // namespace platform

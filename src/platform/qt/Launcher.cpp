#include "platform/qt/Launcher.h"

#include "platform/Application.h"
#include "platform/Dispatch.h"
#include "platform/Runtime.h"
#include "platform/RuntimeException.h"
#include "platform/ThreadRegistry.h"
#include "platform/qt/QtDesktopServices.h"
#include "platform/qt/QuitSignalBridge.h"

#include <QApplication>
#include <QMetaObject>
#include <csignal>
#include <exception>
#include <filesystem>
#include <iostream>

namespace platform {
namespace {

// <bundle>/Contents/MacOS/<executable> keeps its resources in <bundle>/Contents/Resources.
std::string resourcesFolder(const std::filesystem::path& executable) {
    return (executable.parent_path().parent_path() / "Resources").string();
}

bool runStartupSteps(const StartupSteps& steps) {
    try {
        steps.createApplication();
        steps.bindMenuHandlers();
        return true;
    } catch (const RuntimeException& error) {
        std::cerr << "Start-up failed: " << error.ClassName() << ": " << error.Message()
                  << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "Start-up failed: " << error.what() << std::endl;
    }
    return false;
}

} // namespace

int RunApplication(int argc, char** argv, const StartupSteps& steps) {
    // A closed pipe (a stderr that nobody reads any more) is an error to the writer, not death.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication qtApplication(argc, argv);
    // A status-area utility lives on when its last window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    const std::string executable = QCoreApplication::applicationFilePath().toStdString();
    Runtime runtime(std::make_unique<QtDesktopServices>(resourcesFolder(executable)), executable);
    if (!runStartupSteps(steps)) {
        return 1;
    }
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

} // namespace platform

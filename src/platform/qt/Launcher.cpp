#include "platform/qt/Launcher.h"

#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/CallStack.h"
#include "platform/Dispatch.h"
#include "platform/Runtime.h"
#include "platform/RuntimeException.h"
#include "platform/ThreadRegistry.h"
#include "platform/freedesktop/QuitSignalBridge.h"
#include "platform/freedesktop/SingleInstanceLock.h"
#include "platform/qt/PortalWarningFilter.h"
#include "platform/qt/QtDesktopServices.h"

#include <QApplication>
#include <QMetaObject>
#include <QtGlobal>
#include <csignal>
#include <cxxabi.h>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>
#include <typeinfo>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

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

// The one line that a failure leaves, whatever was thrown: `what` says when it came.
void reportFailure(const char* what) noexcept {
    try {
        try {
            throw;
        } catch (const RuntimeException& error) {
            std::cerr << what << ": " << error.ClassName() << ": " << error.Message() << std::endl;
        } catch (const std::exception& error) {
            std::cerr << what << ": " << currentExceptionType() << ": " << error.what()
                      << std::endl;
        } catch (...) {
            std::cerr << what << ": " << currentExceptionType() << std::endl;
        }
    } catch (...) {
        // Not even the report could be written; the exit code still says it.
    }
}

// Qt ends the process with an abort when it cannot start (no display to connect to, say),
// after warnings of its own. While this lives, such an end leaves the one start-up line and
// exit code 1 instead; what Qt says while the application is being made is held back, so that
// the line can name the cause, and passed on once the application exists.
class StartupMessages {
public:
    StartupMessages() {
        holding_ = true;
        previous_ = qInstallMessageHandler(&StartupMessages::handle);
    }
    ~StartupMessages() { qInstallMessageHandler(previous_); }
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;

    // The application exists: what was held back goes where it would have gone.
    void applicationMade() {
        holding_ = false;
        for (const Held& message : held_) {
            const QMessageLogContext context(message.file, message.line, message.function,
                                             message.category);
            previous_(message.type, context, message.text);
        }
        held_.clear();
    }

private:
    struct Held {
        QtMsgType type;
        const char* file;
        int line;
        const char* function;
        const char* category;
        QString text;
    };

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg) {
            // The first message held back names the cause; the fatal one says only that Qt
            // gave up.
            const QString cause = held_.empty() ? text : held_.front().text;
            std::cerr << "Start-up failed: "
                      << cause.section(QLatin1Char('\n'), 0, 0).trimmed().toStdString()
                      << std::endl;
            ::_exit(1);
        }
        if (holding_) {
            held_.push_back(
                {type, context.file, context.line, context.function, context.category, text});
            return;
        }
        previous_(type, context, text);
    }

    // Qt's handler is a plain function, so what it needs lives here, for the one start-up.
    static inline QtMessageHandler previous_ = nullptr;
    static inline bool holding_ = false;
    static inline std::vector<Held> held_;
};

// Set once the event loop starts: a failure escaping after that is no start-up failure.
struct RunStage {
    bool loopStarted = false;
};

int runOnQt(int argc, char** argv, const StartupSteps& steps, RunStage& stage) {
    InstallPortalWarningFilter();
    std::optional<StartupMessages> startupMessages(std::in_place);
    QApplication qtApplication(argc, argv);
    startupMessages->applicationMade();
    // A status-area utility lives on when its last window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    const std::string executable = QCoreApplication::applicationFilePath().toStdString();
    Runtime runtime(
        std::make_unique<QtDesktopServices>(Bundle::ResourcesFolder(executable).string()),
        executable);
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

    startupMessages.reset();
    stage.loopStarted = true;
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
    RunStage stage;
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
        return runOnQt(argc, argv, steps, stage);
    } catch (...) {
        // The loop's own callbacks all go through the dispatch point, which lets nothing
        // through; what escapes after the loop started came from ending the program.
        reportFailure(stage.loopStarted ? "Failed after start-up" : "Start-up failed");
        return 1;
    }
}

} // namespace platform

#include "e2e/support/ProgramSession.h"

#include "e2e/support/ProgramExpectations.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

using namespace std::chrono_literals;

namespace e2e {

ProgramSession::ProgramSession(const ProgramSessionOptions& options)
    : DesktopSession(options.windowManager, options.screen) {
    const QString failure = defineMonitors(display(), options.monitors);
    if (!failure.isEmpty()) {
        throw std::runtime_error(failure.toStdString());
    }
    if (options.sessionBus) {
        bus_.emplace();
        environment().setSessionBusAddress(bus_->address());
    }
    if (options.xembedTray) {
        startTray();
    }
    switch (options.panel) {
    case Panel::None:
        break;
    case Panel::TestWatcher:
        startWatcher();
        break;
    case Panel::IndicatorService:
        startIndicatorService();
        break;
    }
}

ProgramSession::~ProgramSession() = default;

SessionBus& ProgramSession::bus() {
    if (!bus_.has_value()) {
        throw std::logic_error("The session has no bus.");
    }
    return *bus_;
}

StatusNotifierWatcherProcess&
ProgramSession::startWatcher(StatusNotifierWatcherProcess::Hosts hosts) {
    watcher_.reset();
    return watcher_.emplace(environment(), bus(), hosts);
}

StatusNotifierWatcherProcess& ProgramSession::watcher() {
    if (!watcher_.has_value()) {
        throw std::logic_error("The session's watcher is not running.");
    }
    return *watcher_;
}

IndicatorApplicationService& ProgramSession::startIndicatorService() {
    indicatorService_.reset();
    return indicatorService_.emplace(environment(), bus());
}

IndicatorApplicationService& ProgramSession::indicatorService() {
    if (!indicatorService_.has_value()) {
        throw std::logic_error("The session's indicator service is not running.");
    }
    return *indicatorService_;
}

XEmbedTray& ProgramSession::startTray() {
    tray_.reset();
    return tray_.emplace(environment());
}

XEmbedTray& ProgramSession::tray() {
    if (!tray_.has_value()) {
        throw std::logic_error("The session has no tray.");
    }
    return *tray_;
}

std::unique_ptr<ProgramUnderTest> ProgramSession::launch(const QString& executable,
                                                         const QStringList& arguments) {
    return std::make_unique<ProgramUnderTest>(executable, environment(), arguments);
}

::testing::AssertionResult ProgramSession::itemAppears(ProgramUnderTest& program) {
    const QString service = statusItemServiceOf(program);
    if (bus().waitUntilOwned(service, 5s)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << service.toStdString() << " did not appear on the bus"
           << (program.isRunning() ? "" : " (the program ended)") << "\n"
           << program.standardError().toStdString();
}

::testing::AssertionResult ProgramSession::startProgram(const QString& executable) {
    item_.reset();
    program_ = launch(executable);
    ::testing::AssertionResult appeared = itemAppears(*program_);
    if (appeared) {
        item_ = std::make_unique<StatusNotifierItemClient>(bus().connection(),
                                                           statusItemServiceOf(*program_));
    }
    return appeared;
}

ProgramUnderTest& ProgramSession::program() {
    if (program_ == nullptr) {
        throw std::logic_error("The session's program has not been started.");
    }
    return *program_;
}

StatusNotifierItemClient& ProgramSession::item() {
    if (item_ == nullptr) {
        throw std::logic_error("The session's program has no status item.");
    }
    return *item_;
}

QString ProgramSession::preferencesPath(const QString& programName) const {
    return QDir(home().configFolder()).filePath(programName);
}

::testing::AssertionResult ProgramSession::writePreferences(const QByteArray& text) const {
    QFile file(preferencesPath());
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << preferencesPath().toStdString() << " could not be written";
}

} // namespace e2e

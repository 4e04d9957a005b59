/*
 * Assembles a test's desktop: the DesktopSession base provides the display and window manager,
 * then monitors, a session bus, an XEmbed tray and a status-item panel follow, as the options ask.
 * Each optional part lives in a std::optional or unique_ptr member; its accessor throws
 * std::logic_error when it is absent, and its start method replaces any earlier instance.
 * startProgram launches the session's own program and, once its status item owns its bus name,
 * connects a client to that name for item().
 */
#include "e2e/support/ProgramSession.h"

#include "e2e/support/ProgramExpectations.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

using namespace std::chrono_literals;

namespace e2e {
namespace {

// The part, where the session has it; std::logic_error where a test asks for one it has not.
template <typename Part> Part& present(std::optional<Part>& part, const char* missing) {
    // An empty part means the test asks for something that the options or earlier calls never
    // started, which is a mistake in the test, not in the program.
    if (!part.has_value()) {
        throw std::logic_error(missing);
    }
    return *part;
}

} // namespace

ProgramSession::ProgramSession(const ProgramSessionOptions& options)
    : DesktopSession(options.windowManager, options.screen) {
    // Monitors are defined right after the display exists, before anything is started on it.
    const QString failure = defineMonitors(display(), options.monitors);
    if (!failure.isEmpty()) {
        throw std::runtime_error(failure.toStdString());
    }
    // The bus comes first because the watcher and the indicator service call bus(). With
    // sessionBus false and panel TestWatcher, bus() throws std::logic_error from startWatcher.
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

// Members are destroyed in the reverse order of their declaration: item_, program_, xappMonitor_,
// indicatorService_, watcher_, tray_, bus_, and then the base's display.
ProgramSession::~ProgramSession() = default;

SessionBus& ProgramSession::bus() {
    return present(bus_, "The session has no bus.");
}

StatusNotifierWatcherProcess&
ProgramSession::startWatcher(StatusNotifierWatcherProcess::Hosts hosts,
                             StatusNotifierWatcherProcess::Items items) {
    // Resetting first ends the previous watcher before the new one starts, so two never run at
    // once.
    watcher_.reset();
    return watcher_.emplace(environment(), bus(), hosts, items);
}

StatusNotifierWatcherProcess& ProgramSession::watcher() {
    return present(watcher_, "The session's watcher is not running.");
}

IndicatorApplicationService& ProgramSession::startIndicatorService() {
    indicatorService_.reset();
    return indicatorService_.emplace(environment(), bus());
}

IndicatorApplicationService& ProgramSession::indicatorService() {
    return present(indicatorService_, "The session's indicator service is not running.");
}

XAppStatusIconMonitor& ProgramSession::startXAppMonitor() {
    xappMonitor_.reset();
    return xappMonitor_.emplace(environment(), bus());
}

XAppStatusIconMonitor& ProgramSession::xappMonitor() {
    return present(xappMonitor_, "The session's XApp status-icon monitor is not running.");
}

XEmbedTray& ProgramSession::startTray() {
    tray_.reset();
    return tray_.emplace(environment());
}

XEmbedTray& ProgramSession::tray() {
    return present(tray_, "The session has no tray.");
}

std::unique_ptr<ProgramUnderTest> ProgramSession::launch(const QString& executable,
                                                         const QStringList& arguments) {
    // The caller owns the result; the session neither tracks nor ends it.
    return std::make_unique<ProgramUnderTest>(executable, environment(), arguments);
}

::testing::AssertionResult ProgramSession::itemAppears(ProgramUnderTest& program) {
    const QString service = statusItemServiceOf(program);
    // The program's status item registers under a name derived from its pid, so owning that name
    // is the sign that the item exists.
    if (bus().waitUntilOwned(service, 5s)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << service.toStdString() << " did not appear on the bus"
           << (program.isRunning() ? "" : " (the program ended)") << "\n"
           << program.standardError().toStdString();
}

::testing::AssertionResult ProgramSession::startProgram(const QString& executable) {
    // The old client refers to the old program's name, so it is cleared first; if the new item
    // never appears, item() throws.
    item_.reset();
    // Replacing program_ destroys any earlier program, which kills it if it is still running.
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
    // Uses the default program name, so the file lands where a program of that name looks for its
    // preferences.
    QFile file(preferencesPath());
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << preferencesPath().toStdString() << " could not be written";
}

} // namespace e2e

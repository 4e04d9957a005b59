#pragma once

#include "e2e/support/DesktopSession.h"
#include "e2e/support/IndicatorApplicationService.h"
#include "e2e/support/Monitors.h"
#include "e2e/support/ProgramUnderTest.h"
#include "e2e/support/SessionBus.h"
#include "e2e/support/StatusNotifierItemClient.h"
#include "e2e/support/StatusNotifierWatcherProcess.h"
#include "e2e/support/XAppStatusIconMonitor.h"
#include "e2e/support/XEmbedTray.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace e2e {

// The program as built, in its bundle.
inline QString builtProgram() {
    return QStringLiteral(POINTER_ODOMETER_EXECUTABLE);
}

// What shows status items when the session starts: nothing, the tests' own watcher (a panel's
// watcher that always has a host), or the application-indicator service of the XFCE and MATE
// panels.
enum class Panel { None, TestWatcher, IndicatorService };

struct ProgramSessionOptions {
    WindowManager windowManager = WindowManager::None;
    QSize screen = XvfbSession::kDefaultScreen;
    QList<Monitor> monitors{}; // none: the screen is one monitor
    bool sessionBus = true;    // without one, the program's bus address leads nowhere
    Panel panel = Panel::None;
    bool xembedTray = false; // trayer, for the program's tray icon
};

// The program on a desktop as a person runs it: the desktop session, a session bus of the
// test's own, what shows status items and an XEmbed tray as the options ask, and the session's
// own program with its status item as a panel sees it. What shows status items may be started
// and ended while the program runs, as a panel restarts. The parts end in the reverse order of
// their start: the program before what shows its item, that before the tray, the tray before
// the bus, and the bus before the display. Make it a member of the test's fixture; programs
// that a test keeps itself end before it. Throws std::runtime_error when a part cannot start.
class ProgramSession : public DesktopSession {
public:
    explicit ProgramSession(const ProgramSessionOptions& options = {});
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // The session's bus; throws std::logic_error where the options asked for none.
    SessionBus& bus();

    StatusNotifierWatcherProcess& startWatcher(
        StatusNotifierWatcherProcess::Hosts hosts = StatusNotifierWatcherProcess::Hosts::AlwaysOne,
        StatusNotifierWatcherProcess::Items items = StatusNotifierWatcherProcess::Items::Taken);
    // Ends the watcher and waits until its name is free.
    void endWatcher() { watcher_.reset(); }
    StatusNotifierWatcherProcess& watcher();
    IndicatorApplicationService& startIndicatorService();
    void endIndicatorService() { indicatorService_.reset(); }
    IndicatorApplicationService& indicatorService();
    // Cinnamon's status applet, which shows XApp status icons.
    XAppStatusIconMonitor& startXAppMonitor();
    void endXAppMonitor() { xappMonitor_.reset(); }
    XAppStatusIconMonitor& xappMonitor();
    XEmbedTray& startTray();
    XEmbedTray& tray();

    // A run of the executable in the session's environment, for the caller to keep.
    std::unique_ptr<ProgramUnderTest> launch(const QString& executable = builtProgram(),
                                             const QStringList& arguments = {});
    // Whether the program's status item comes onto the bus in time; why not where it does not.
    ::testing::AssertionResult itemAppears(ProgramUnderTest& program);
    // Starts the session's own program and waits for its status item, which item() then reads
    // as a panel does.
    ::testing::AssertionResult startProgram(const QString& executable = builtProgram());
    ProgramUnderTest& program();
    StatusNotifierItemClient& item();

    // The preferences file of a program of that name, in the home's configuration folder.
    QString preferencesPath(const QString& programName = QStringLiteral("PointerOdometer")) const;
    // A preferences file as if an earlier run had saved it.
    ::testing::AssertionResult writePreferences(const QByteArray& text) const;

private:
    std::optional<SessionBus> bus_;
    std::optional<XEmbedTray> tray_;
    std::optional<StatusNotifierWatcherProcess> watcher_;
    std::optional<IndicatorApplicationService> indicatorService_;
    std::optional<XAppStatusIconMonitor> xappMonitor_;
    std::unique_ptr<ProgramUnderTest> program_;
    std::unique_ptr<StatusNotifierItemClient> item_;
};

} // namespace e2e

#pragma once

#include "e2e/support/ProgramUnderTest.h"

#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace e2e {

class ProgramEnvironment;
class SessionBus;

// Cinnamon's status applet, as far as the tests need it: libxapp's own monitor of XApp status
// icons (xapp/StatusIconMonitor.py through python3-gi) on the test's bus, with the icons that it
// sees as it reports them. It ends (and gives up its name) when this goes.
class XAppStatusIconMonitor {
public:
    // One icon as the monitor sees it.
    struct Icon {
        QString owner; // the unique bus name of the icon's process
        QString path;
        QString name;
        QString label;
        QString iconName;
        QString toolTip;
        bool visible = false;
        bool primaryMenuIsOpen = false;
    };

    // Starts the monitor in the environment (which must name the bus) and waits until it owns
    // its name. Throws std::runtime_error when it does not in time.
    XAppStatusIconMonitor(const ProgramEnvironment& environment, const SessionBus& bus,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10));
    ~XAppStatusIconMonitor();
    XAppStatusIconMonitor(const XAppStatusIconMonitor&) = delete;
    XAppStatusIconMonitor& operator=(const XAppStatusIconMonitor&) = delete;

    // The icons of that process that the monitor sees now, however often it has reported them.
    QList<Icon> iconsOf(qint64 pid) const;
    // The process's one icon once the monitor sees it in the state that the condition asks
    // for; nothing when the time is up.
    std::optional<Icon> waitForIconOf(qint64 pid, const std::function<bool(const Icon&)>& condition,
                                      std::chrono::milliseconds timeout) const;
    // What the monitor has written on stderr, for failure messages.
    QString standardError() const { return program_->standardError(); }

private:
    const SessionBus& bus_;
    std::unique_ptr<ProgramUnderTest> program_;
    QString name_;
};

} // namespace e2e

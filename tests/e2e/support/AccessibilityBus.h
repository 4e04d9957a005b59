#pragma once

#include "e2e/support/ProgramUnderTest.h"

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>

namespace e2e {

class ProgramEnvironment;
class SessionBus;

// The desktop's accessibility bus, as a screen reader meets it: at-spi2-core's bus launcher on
// the test's session bus, which starts the accessibility bus and its registry, with
// accessibility switched on as a screen reader does (org.a11y.Status.IsEnabled). Programs that
// start after it publish what their windows show there. It ends, with its bus, when this goes.
class AccessibilityBus {
public:
    // Starts the launcher in the environment (which must name the bus); throws
    // std::runtime_error when it does not come up in time.
    AccessibilityBus(const ProgramEnvironment& environment, const SessionBus& bus,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // The accessible names (a label's text, a button's caption) of everything that the process
    // shows, in the order of its accessibility tree; empty while it has not registered.
    QStringList textsOf(qint64 pid);

private:
    std::unique_ptr<ProgramUnderTest> launcher_;
    QString connectionName_;
};

} // namespace e2e

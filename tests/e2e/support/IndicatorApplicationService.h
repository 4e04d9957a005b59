#pragma once

#include "e2e/support/ProgramUnderTest.h"

#include <QDBusConnection>
#include <QList>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace e2e {

class ProgramEnvironment;
class SessionBus;

// The application-indicator service from Debian (ayatana-indicator-application), which the
// XFCE and MATE panels draw status items through: it is the bus's status-notifier watcher and
// host, and tells its panel what to draw for each item. It ends (and gives up its names) when
// this goes.
class IndicatorApplicationService {
public:
    // One item as the service hands it to its panel.
    struct Application {
        QString iconName;
        QString iconThemePath;
        QString service; // the item's bus name
        QString menuPath;
        QString label;
    };

    // Starts the service in the environment (which must name the bus) and waits until it is
    // the watcher. Throws std::runtime_error when it does not come in time.
    IndicatorApplicationService(const ProgramEnvironment& environment, const SessionBus& bus,
                                std::chrono::milliseconds timeout = std::chrono::seconds(10));
    ~IndicatorApplicationService();
    IndicatorApplicationService(const IndicatorApplicationService&) = delete;
    IndicatorApplicationService& operator=(const IndicatorApplicationService&) = delete;

    // The items that the service shows now (GetApplications); nothing when it does not answer.
    std::optional<QList<Application>> applications() const;
    // The item of that bus name, once the service shows it; nothing when the time is up.
    std::optional<Application> waitForApplication(const QString& service,
                                                  std::chrono::milliseconds timeout) const;

private:
    const SessionBus& bus_;
    std::unique_ptr<ProgramUnderTest> program_;
};

} // namespace e2e

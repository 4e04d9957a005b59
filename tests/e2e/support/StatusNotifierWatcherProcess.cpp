/*
 * Runs the test watcher program on the test's bus and reads back what it prints. The constructor
 * turns the two enum choices into flags, starts the program and blocks until its name is owned on
 * the bus; the destructor stops it and waits for the name to be freed.
 */
#include "e2e/support/StatusNotifierWatcherProcess.h"

#include "e2e/support/Polling.h"
#include "e2e/support/SessionBus.h"

#include <stdexcept>

namespace e2e {

namespace {

// The defaults, AlwaysOne and Taken, give an empty list, so the program runs with no flags; each
// other choice adds one flag.
QStringList argumentsFor(StatusNotifierWatcherProcess::Hosts hosts,
                         StatusNotifierWatcherProcess::Items items) {
    QStringList arguments;
    if (hosts == StatusNotifierWatcherProcess::Hosts::OnlyRegistered) {
        arguments << QStringLiteral("--wait-for-hosts");
    }
    if (items == StatusNotifierWatcherProcess::Items::Refused) {
        arguments << QStringLiteral("--refuse-items");
    }
    return arguments;
}

} // namespace

StatusNotifierWatcherProcess::StatusNotifierWatcherProcess(const ProgramEnvironment& environment,
                                                           const SessionBus& bus, Hosts hosts,
                                                           Items items,
                                                           std::chrono::milliseconds timeout)
    : bus_(bus), program_(std::make_unique<ProgramUnderTest>(
                     QStringLiteral(STATUS_NOTIFIER_WATCHER_EXECUTABLE), environment,
                     argumentsFor(hosts, items))) {
    // The program's stderr goes into the message. When this throws, the destructor does not run,
    // but program_ is still destroyed as a member.
    if (!bus_.waitUntilOwned(kName, timeout)) {
        throw std::runtime_error("The watcher did not take its name on the bus:\n" +
                                 program_->standardError().toStdString());
    }
}

StatusNotifierWatcherProcess::~StatusNotifierWatcherProcess() {
    // The program goes first so that the wait below can see its name freed; a wait that runs out
    // is not reported.
    program_.reset();
    // The name is free again before the next watcher comes, so that it can take it.
    bus_.waitUntilNotOwned(kName, std::chrono::seconds(5));
}

QStringList StatusNotifierWatcherProcess::registrations() const {
    // Empty parts are dropped, so a trailing newline adds no entry, and output with nothing yet
    // gives an empty list.
    return program_->standardOutput().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool StatusNotifierWatcherProcess::waitForRegistration(const QString& service,
                                                       std::chrono::milliseconds timeout) const {
    // contains() matches a whole line exactly and case-sensitively, so the service must be given
    // just as the program printed it.
    return pollUntil([&] { return registrations().contains(service); }, timeout);
}

} // namespace e2e

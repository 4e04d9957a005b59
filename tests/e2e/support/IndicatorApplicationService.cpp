/*
 * Runs the application-indicator service as a program under test and talks to it over the session
 * bus that the caller passes in. The constructor returns only once the service owns both its own
 * name and the status-notifier watcher's name. applications() makes one GetApplications call and
 * unpacks the reply, and waitForApplication() repeats that call until an item of the wanted bus
 * name appears. The destructor ends the program and then waits for both names to become free.
 */
#include "e2e/support/IndicatorApplicationService.h"

#include "e2e/support/Polling.h"
#include "e2e/support/SessionBus.h"
#include "e2e/support/StatusNotifierWatcherProcess.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <stdexcept>

namespace e2e {
namespace {

const QString kServiceExecutable = QStringLiteral(
    "/usr/libexec/ayatana-indicator-application/ayatana-indicator-application-service");
const QString kServiceName = QStringLiteral("org.ayatana.indicator.application");

// a(sisossssss): icon name, position, bus name, menu path, icon theme path, label, label guide,
// accessible description, hint, title.
QList<IndicatorApplicationService::Application> readApplications(const QDBusArgument& argument) {
    QList<IndicatorApplicationService::Application> applications;
    argument.beginArray();
    while (!argument.atEnd()) {
        IndicatorApplicationService::Application application;
        int position = 0;
        QDBusObjectPath menu;
        QString guide;
        QString description;
        QString hint;
        QString title;
        argument.beginStructure();
        // Fields come out strictly in the signature's order, so even the ones kept nowhere
        // (position, guide, description, hint, title) must be read, or every later field would
        // shift.
        argument >> application.iconName >> position >> application.service >> menu >>
            application.iconThemePath >> application.label >> guide >> description >> hint >> title;
        argument.endStructure();
        application.menuPath = menu.path();
        applications.append(application);
    }
    argument.endArray();
    return applications;
}

} // namespace

IndicatorApplicationService::IndicatorApplicationService(const ProgramEnvironment& environment,
                                                         const SessionBus& bus,
                                                         std::chrono::milliseconds timeout)
    : bus_(bus), program_(std::make_unique<ProgramUnderTest>(kServiceExecutable, environment)) {
    // Both names are needed, and each wait has the full timeout of its own, so a slow start can
    // take up to twice the timeout before the throw, which carries the service's standard error.
    if (!bus_.waitUntilOwned(kServiceName, timeout) ||
        !bus_.waitUntilOwned(StatusNotifierWatcherProcess::kName, timeout)) {
        throw std::runtime_error("The indicator service did not take its names on the bus:\n" +
                                 program_->standardError().toStdString());
    }
}

IndicatorApplicationService::~IndicatorApplicationService() {
    // The program is ended first; otherwise its names would stay owned and each wait below would
    // run its full 5 seconds.
    program_.reset();
    // The names are free again before the next watcher comes, so that it can take them.
    bus_.waitUntilNotOwned(StatusNotifierWatcherProcess::kName, std::chrono::seconds(5));
    bus_.waitUntilNotOwned(kServiceName, std::chrono::seconds(5));
}

std::optional<QList<IndicatorApplicationService::Application>>
IndicatorApplicationService::applications() const {
    const QDBusMessage call = QDBusMessage::createMethodCall(
        kServiceName, QStringLiteral("/org/ayatana/indicator/application/service"),
        QStringLiteral("org.ayatana.indicator.application.service"),
        QStringLiteral("GetApplications"));
    // A blocking call that gives up after 5000 ms.
    const QDBusMessage reply = bus_.connection().call(call, QDBus::Block, 5000);
    // Only a reply of exactly one argument holding a still undecoded QDBusArgument is read; an
    // error, a timeout or any other shape gives nothing.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1 ||
        reply.arguments().constFirst().userType() != qMetaTypeId<QDBusArgument>()) {
        return std::nullopt;
    }
    return readApplications(reply.arguments().constFirst().value<QDBusArgument>());
}

std::optional<IndicatorApplicationService::Application>
IndicatorApplicationService::waitForApplication(const QString& service,
                                                std::chrono::milliseconds timeout) const {
    std::optional<Application> found;
    pollUntil(
        [&] {
            // A call that fails counts as an empty list, so polling goes on until the time is up
            // instead of stopping.
            for (const Application& application : applications().value_or(QList<Application>())) {
                if (application.service == service) {
                    found = application;
                    return true;
                }
            }
            return false;
        },
        timeout);
    // The first item with that bus name in the service's list, or empty when the timeout ran out.
    return found;
}

} // namespace e2e

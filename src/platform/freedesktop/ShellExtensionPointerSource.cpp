#include "platform/freedesktop/ShellExtensionPointerSource.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <utility>

namespace platform {
namespace {

constexpr QLatin1String kMethod("GetPointer");
// A shell that has not answered by then is asked again.
constexpr int kReplyTimeoutMilliseconds = 2000;

} // namespace

ShellExtensionPointerSource::ShellExtensionPointerSource(QDBusConnection connection,
                                                         QString service, QString path)
    : connection_(std::move(connection)), service_(std::move(service)), path_(std::move(path)),
      watcher_(service_, connection_, QDBusServiceWatcher::WatchForOwnerChange) {
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString& /*service*/, const QString& /*oldOwner*/,
                   const QString& newOwner) { ownerChanged(newOwner); });
    const QDBusConnectionInterface* bus = connection_.interface();
    present_ = bus != nullptr && bus->isServiceRegistered(service_).value();
}

ShellExtensionPointerSource::~ShellExtensionPointerSource() = default;

std::optional<ScreenPoint> ShellExtensionPointerSource::Position() {
    if (present_ && !asking_) {
        ask();
    }
    return lastAnswer_;
}

void ShellExtensionPointerSource::ask() {
    const QDBusMessage call = QDBusMessage::createMethodCall(service_, path_, service_, kMethod);
    auto* pending =
        new QDBusPendingCallWatcher(connection_.asyncCall(call, kReplyTimeoutMilliseconds), this);
    asking_ = true;
    const quint64 askedDuring = presence_;
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, askedDuring](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                if (askedDuring != presence_) {
                    return; // asked of an extension that has gone since; a new question is out
                }
                asking_ = false;
                const QDBusPendingReply<int, int> reply = *finished;
                // A failed call keeps the last answer: the pointer did not jump for it.
                if (reply.isValid()) {
                    lastAnswer_ = ScreenPoint{reply.argumentAt<0>(), reply.argumentAt<1>()};
                }
            });
}

void ShellExtensionPointerSource::ownerChanged(const QString& newOwner) {
    ++presence_;
    present_ = !newOwner.isEmpty();
    asking_ = false;
    lastAnswer_.reset();
}

} // namespace platform

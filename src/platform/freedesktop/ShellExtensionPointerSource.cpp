/*
 * Keeps the latest pointer position that the shell extension reports, from three feeds.
 * PointerMoved signals come through ShellPointerMessages, or through Qt D-Bus when that connection
 * could not open. The answer to GetPointer is asked for each time the name gets an owner. Owner
 * changes come from the service watcher. presence_ counts those changes, so that an answer asked
 * for under an earlier owner is dropped, and gapUnread_ makes the next Position call return
 * nothing once after each change.
 */
#include "platform/freedesktop/ShellExtensionPointerSource.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <utility>

namespace platform {
namespace {

constexpr QLatin1String kStartMethod("GetPointer");
constexpr QLatin1String kMovedSignal("PointerMoved");
// A shell just starting may be slow to answer.
constexpr int kReplyTimeoutMilliseconds = 5000;

} // namespace

ShellExtensionPointerSource::ShellExtensionPointerSource(QDBusConnection connection,
                                                         QString service, QString path)
    : connection_(std::move(connection)), service_(std::move(service)), path_(std::move(path)),
      watcher_(service_, connection_, QDBusServiceWatcher::WatchForOwnerChange),
      messages_(service_, path_, [this](int x, int y) { pointerMoved(x, y); }) {
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString& /*service*/, const QString& /*oldOwner*/,
                   const QString& newOwner) { ownerChanged(newOwner); });
    if (!messages_.isOpen()) {
        // Qt delivers only what the name's present owner sends.
        connection_.connect(service_, path_, service_, kMovedSignal, this,
                            SLOT(pointerMoved(int, int)));
    }
    const QDBusConnectionInterface* bus = connection_.interface();
    // The watcher reports only changes, so an extension that is already present is taken up here:
    // its unique name becomes the sender, and its start position is asked for.
    if (bus != nullptr && bus->isServiceRegistered(service_).value()) {
        messages_.setSender(bus->serviceOwner(service_).value());
        askForStart();
    }
}

ShellExtensionPointerSource::~ShellExtensionPointerSource() = default;

std::optional<ScreenPoint> ShellExtensionPointerSource::Position() {
    // Pending messages are drained first, so position_ holds every move received up to this
    // reading.
    messages_.receive();
    // After an owner change, the first reading is empty even when a new position has already come,
    // so the reader sees the gap; the next reading returns the position.
    if (gapUnread_) {
        gapUnread_ = false;
        return std::nullopt;
    }
    return position_;
}

void ShellExtensionPointerSource::pointerMoved(int x, int y) {
    position_ = ScreenPoint{x, y};
}

void ShellExtensionPointerSource::askForStart() {
    const QDBusMessage call =
        QDBusMessage::createMethodCall(service_, path_, service_, kStartMethod);
    auto* pending =
        new QDBusPendingCallWatcher(connection_.asyncCall(call, kReplyTimeoutMilliseconds), this);
    // Captured so that the answer's handler can tell whether the owner changed while the call was
    // waiting.
    const quint64 askedDuring = presence_;
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, askedDuring](QDBusPendingCallWatcher* finished) {
                // deleteLater, because the watcher is the object whose signal is being handled.
                finished->deleteLater();
                const QDBusPendingReply<int, int> reply = *finished;
                // A position sent since is newer than the answer.
                if (askedDuring == presence_ && !position_ && reply.isValid()) {
                    position_ = ScreenPoint{reply.argumentAt<0>(), reply.argumentAt<1>()};
                }
            });
}

void ShellExtensionPointerSource::ownerChanged(const QString& newOwner) {
    ++presence_;
    // Nothing from the previous owner survives; an empty newOwner (the name going) makes the
    // filter drop every message.
    position_.reset();
    gapUnread_ = true;
    messages_.setSender(newOwner);
    if (!newOwner.isEmpty()) {
        askForStart();
    }
}

} // namespace platform

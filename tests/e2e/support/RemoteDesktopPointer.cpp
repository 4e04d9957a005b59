#include "e2e/support/RemoteDesktopPointer.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <stdexcept>
#include <utility>

namespace e2e {
namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString kSessionInterface = QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session");

QDBusMessage callOrThrow(QDBusConnection& connection, const QDBusMessage& call) {
    const QDBusMessage reply = connection.call(call, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        throw std::runtime_error(
            QStringLiteral("%1 failed: %2").arg(call.member(), reply.errorMessage()).toStdString());
    }
    return reply;
}

} // namespace

RemoteDesktopPointer::RemoteDesktopPointer(QDBusConnection connection)
    : connection_(std::move(connection)) {
    const QDBusMessage created = callOrThrow(
        connection_,
        QDBusMessage::createMethodCall(kService, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                                       kService, QStringLiteral("CreateSession")));
    session_ = created.arguments().value(0).value<QDBusObjectPath>().path();
    callOrThrow(connection_, QDBusMessage::createMethodCall(kService, session_, kSessionInterface,
                                                            QStringLiteral("Start")));
}

RemoteDesktopPointer::~RemoteDesktopPointer() {
    connection_.call(QDBusMessage::createMethodCall(kService, session_, kSessionInterface,
                                                    QStringLiteral("Stop")),
                     QDBus::Block, 2000);
}

void RemoteDesktopPointer::moveBy(double dx, double dy) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, session_, kSessionInterface, QStringLiteral("NotifyPointerMotionRelative"));
    call << dx << dy;
    callOrThrow(connection_, call);
}

} // namespace e2e

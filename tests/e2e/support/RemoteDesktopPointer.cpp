/*
 * Drives mutter's remote-desktop service over D-Bus. The constructor creates a session, keeps its
 * object path and starts it, and every later pointer call is sent to that path on the Session
 * interface. Each checked call blocks until its reply comes and turns anything but a reply into an
 * exception. The destructor's Stop is sent without any check. moveTo is built from two relative
 * motions, so it lands right only when the size the object was given is the real screen's.
 */
#include "e2e/support/RemoteDesktopPointer.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <stdexcept>
#include <utility>

namespace e2e {
namespace {

const QString kService = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
const QString kSessionInterface = QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session");
// The kernel's code of the left button (linux/input-event-codes.h).
constexpr int kLeftButton = 0x110;

// Waits up to five seconds. An error reply and a timeout both come back as something other than a
// ReplyMessage, and either becomes a runtime_error that names the method, such as "CreateSession
// failed: ...".
QDBusMessage callOrThrow(QDBusConnection& connection, const QDBusMessage& call) {
    const QDBusMessage reply = connection.call(call, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        throw std::runtime_error(
            QStringLiteral("%1 failed: %2").arg(call.member(), reply.errorMessage()).toStdString());
    }
    return reply;
}

} // namespace

RemoteDesktopPointer::RemoteDesktopPointer(QDBusConnection connection, QSize screen)
    : connection_(std::move(connection)), screen_(screen) {
    const QDBusMessage created = callOrThrow(
        connection_,
        QDBusMessage::createMethodCall(kService, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                                       kService, QStringLiteral("CreateSession")));
    // CreateSession answers with the new session's object path. Every later call is addressed to
    // that path, so it must be read before Start is sent.
    session_ = created.arguments().value(0).value<QDBusObjectPath>().path();
    callOrThrow(connection_, QDBusMessage::createMethodCall(kService, session_, kSessionInterface,
                                                            QStringLiteral("Start")));
}

// Stop's reply is not checked, because a destructor must not throw. A constructor that throws
// never reaches this destructor, so Stop is sent only for a session that got past Start.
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

void RemoteDesktopPointer::moveTo(QPoint position) {
    // Far enough past the corner from anywhere on the screen; the shell stops the pointer on
    // its last pixel.
    moveBy(2.0 * screen_.width(), 2.0 * screen_.height());
    // On a 1920x1080 screen the first move pins the pointer at (1919, 1079). To reach (100, 50),
    // the second move is then (100 - 1919, 50 - 1079) = (-1819, -1029).
    moveBy(position.x() - (screen_.width() - 1), position.y() - (screen_.height() - 1));
}

void RemoteDesktopPointer::click() {
    setLeftButton(true);
    setLeftButton(false);
}

void RemoteDesktopPointer::setLeftButton(bool pressed) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, session_, kSessionInterface,
                                                       QStringLiteral("NotifyPointerButton"));
    // The button code goes first, then true for a press or false for a release. click sends the
    // press and then the release, so the button is not left down after it.
    call << kLeftButton << pressed;
    callOrThrow(connection_, call);
}

} // namespace e2e

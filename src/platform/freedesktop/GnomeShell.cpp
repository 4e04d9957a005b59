#include "platform/freedesktop/GnomeShell.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QList>
#include <QVariant>
#include <QVariantMap>

namespace platform {
namespace {

constexpr QLatin1String kService("org.gnome.Shell");
constexpr QLatin1String kPath("/org/gnome/Shell");
constexpr QLatin1String kExtensionsInterface("org.gnome.Shell.Extensions");
// Asked once at start-up, when a shell that has just started may be slow to answer.
constexpr int kTimeoutMilliseconds = 5000;
// The shell's state for an extension that it has enabled and runs.
constexpr int kRunningState = 1;

std::optional<QVariant> firstArgument(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    return reply.arguments().constFirst();
}

} // namespace

std::optional<int> GnomeShell::MajorVersion() const {
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QString(kExtensionsInterface) << QStringLiteral("ShellVersion");
    const std::optional<QVariant> version =
        firstArgument(connection_.call(call, QDBus::Block, kTimeoutMilliseconds));
    if (!version) {
        return std::nullopt;
    }
    // "43.9", "45.rc", "46.0"
    const QString text = version->value<QDBusVariant>().variant().toString();
    bool isNumber = false;
    const int major = text.section(QLatin1Char('.'), 0, 0).toInt(&isNumber);
    return isNumber ? std::optional(major) : std::nullopt;
}

bool GnomeShell::RunsExtension(const QString& uuid) const {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kExtensionsInterface,
                                                       QStringLiteral("GetExtensionInfo"));
    call << uuid;
    const std::optional<QVariant> info =
        firstArgument(connection_.call(call, QDBus::Block, kTimeoutMilliseconds));
    if (!info) {
        return false;
    }
    // The shell gives the state as a double; an extension it does not know has none.
    const QVariant state = qdbus_cast<QVariantMap>(*info).value(QStringLiteral("state"));
    return state.isValid() && state.toInt() == kRunningState;
}

} // namespace platform

/*
 * Reads a status item and its menu over D-Bus the way a panel does. Every read goes through call,
 * which blocks up to five seconds and records any failure in lastError_, and item properties are
 * fetched with Properties.Get. The typed readers check the variant's type or signature before
 * unpacking the raw QDBusArgument by hand. The constructor subscribes three DBusSignalRecorder
 * members to the item's signals, so the announced labels and counts cover only signals that arrive
 * after construction. lastError_ keeps the most recent failure, and a later success never clears
 * it.
 */
#include "e2e/support/StatusNotifierItemClient.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <utility>

namespace e2e {
namespace {

constexpr QLatin1String kItemPath("/StatusNotifierItem");
constexpr QLatin1String kItemInterface("org.kde.StatusNotifierItem");
constexpr QLatin1String kMenuInterface("com.canonical.dbusmenu");
constexpr int kCallTimeoutMilliseconds = 5000;

// The structure in a value, when it holds the one with that signature.
std::optional<QDBusArgument> structure(const QVariant& value, const QString& signature) {
    // A compound D-Bus value comes out of a variant as a QDBusArgument that still holds the wire
    // data. Anything else, such as a plain string, is rejected here.
    if (value.userType() != qMetaTypeId<QDBusArgument>()) {
        return std::nullopt;
    }
    QDBusArgument argument = value.value<QDBusArgument>();
    // The signature is checked before anything is read, so each caller's extraction order matches
    // the wire layout exactly; for the tool tip that layout is "(sa(iiay)ss)".
    if (argument.currentSignature() != signature) {
        return std::nullopt;
    }
    return argument;
}

// Recursive: each child arrives wrapped in a variant that holds another (ia{sv}av) and is read the
// same way, so the returned tree has the menu's full depth. A leaf has an empty av and so no
// children.
StatusNotifierItemClient::MenuItem readMenuItem(const QDBusArgument& argument) {
    StatusNotifierItemClient::MenuItem item;
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        item.children.append(readMenuItem(child.variant().value<QDBusArgument>()));
    }
    argument.endArray();
    argument.endStructure();
    return item;
}

} // namespace

StatusNotifierItemClient::StatusNotifierItemClient(QDBusConnection connection, QString service)
    : connection_(std::move(connection)), service_(std::move(service)) {
    // Each failed subscription overwrites lastError_, so after construction it names only the last
    // one that failed. Calls still go through either way.
    if (!connection_.connect(service_, kItemPath, kItemInterface,
                             QStringLiteral("XAyatanaNewLabel"), &labelChanges_,
                             SLOT(record(QDBusMessage)))) {
        lastError_ = QStringLiteral("XAyatanaNewLabel could not be followed: ") +
                     connection_.lastError().message();
    }
    if (!connection_.connect(service_, kItemPath, kItemInterface, QStringLiteral("NewToolTip"),
                             &toolTipChanges_, SLOT(record(QDBusMessage)))) {
        lastError_ = QStringLiteral("NewToolTip could not be followed: ") +
                     connection_.lastError().message();
    }
    // PropertiesChanged is matched on the standard Properties interface at the same path, not on
    // the item's own interface.
    if (!connection_.connect(service_, kItemPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                             QStringLiteral("PropertiesChanged"), &propertyChanges_,
                             SLOT(record(QDBusMessage)))) {
        lastError_ = QStringLiteral("PropertiesChanged could not be followed: ") +
                     connection_.lastError().message();
    }
}

std::optional<QVariant> StatusNotifierItemClient::property(const QString& name) {
    const auto reply = call(kItemPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                            QStringLiteral("Get"), {kItemInterface, name});
    if (!reply.has_value()) {
        return std::nullopt;
    }
    // Get answers with a single variant. Unwrapping it gives the property's own value, such as a
    // QString, or a QDBusArgument for a compound type.
    return reply->value(0).value<QDBusVariant>().variant();
}

std::optional<QString> StatusNotifierItemClient::label() {
    const auto value = property(QStringLiteral("XAyatanaLabel"));
    if (!value.has_value()) {
        return std::nullopt;
    }
    // Only a real string is accepted; no conversion is attempted.
    if (value->userType() != QMetaType::QString) {
        lastError_ = QStringLiteral("XAyatanaLabel is no string");
        return std::nullopt;
    }
    return value->toString();
}

std::optional<StatusNotifierItemClient::ToolTip> StatusNotifierItemClient::toolTip() {
    const auto value = property(QStringLiteral("ToolTip"));
    if (!value.has_value()) {
        return std::nullopt;
    }
    const auto argument = structure(*value, QStringLiteral("(sa(iiay)ss)"));
    if (!argument.has_value()) {
        lastError_ = QStringLiteral("ToolTip is not an (sa(iiay)ss)");
        return std::nullopt;
    }
    ToolTip toolTip;
    argument->beginStructure();
    *argument >> toolTip.iconName;
    argument->beginArray();
    // The icon pictures inside the tool tip are read only to get past them to the title and
    // description, and are then discarded.
    while (!argument->atEnd()) {
        int width = 0;
        int height = 0;
        QByteArray pixels;
        argument->beginStructure();
        *argument >> width >> height >> pixels;
        argument->endStructure();
    }
    argument->endArray();
    *argument >> toolTip.title >> toolTip.description;
    argument->endStructure();
    return toolTip;
}

std::optional<QList<StatusNotifierItemClient::Pixmap>> StatusNotifierItemClient::iconPixmaps() {
    const auto value = property(QStringLiteral("IconPixmap"));
    if (!value.has_value()) {
        return std::nullopt;
    }
    const auto argument = structure(*value, QStringLiteral("a(iiay)"));
    if (!argument.has_value()) {
        lastError_ = QStringLiteral("IconPixmap is not an a(iiay)");
        return std::nullopt;
    }
    QList<Pixmap> pixmaps;
    argument->beginArray();
    while (!argument->atEnd()) {
        Pixmap pixmap;
        argument->beginStructure();
        *argument >> pixmap.width >> pixmap.height >> pixmap.pixels;
        argument->endStructure();
        pixmaps.append(pixmap);
    }
    argument->endArray();
    return pixmaps;
}

std::optional<QString> StatusNotifierItemClient::menuPath() {
    const auto value = property(QStringLiteral("Menu"));
    if (!value.has_value()) {
        return std::nullopt;
    }
    if (value->userType() != qMetaTypeId<QDBusObjectPath>()) {
        lastError_ = QStringLiteral("Menu is no object path");
        return std::nullopt;
    }
    return value->value<QDBusObjectPath>().path();
}

std::optional<StatusNotifierItemClient::MenuItem> StatusNotifierItemClient::menuLayout() {
    const auto path = menuPath();
    if (!path.has_value()) {
        return std::nullopt;
    }
    // Parent id 0 is the root, depth -1 asks for every level, and an empty property list asks for
    // all properties.
    const auto reply =
        call(*path, kMenuInterface, QStringLiteral("GetLayout"), {0, -1, QStringList()});
    if (!reply.has_value()) {
        return std::nullopt;
    }
    // value(1) on a short reply gives an invalid variant, which structure rejects. The layout, the
    // reply's size and the revision's type must all hold before the tree is read.
    const auto layout = structure(reply->value(1), QStringLiteral("(ia{sv}av)"));
    if (reply->size() != 2 || reply->value(0).userType() != QMetaType::UInt ||
        !layout.has_value()) {
        lastError_ = QStringLiteral("GetLayout's answer is not a revision and an (ia{sv}av)");
        return std::nullopt;
    }
    return readMenuItem(*layout);
}

bool StatusNotifierItemClient::clickMenuEntry(int id) {
    const auto path = menuPath();
    // The event's data is a variant holding 0, and the timestamp is an unsigned 0. Success means
    // only that the call was answered.
    return path.has_value() &&
           call(*path, kMenuInterface, QStringLiteral("Event"),
                {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0U})
               .has_value();
}

QStringList StatusNotifierItemClient::announcedLabels() {
    QStringList labels;
    for (const QDBusMessage& signal : labelChanges_.received()) {
        // The new label is the signal's first argument; a signal that carries none adds an empty
        // string.
        labels.append(signal.arguments().value(0).toString());
    }
    return labels;
}

qsizetype StatusNotifierItemClient::announcedToolTips() {
    return toolTipChanges_.received().size();
}

qsizetype StatusNotifierItemClient::announcedPropertyChanges() {
    return propertyChanges_.received().size();
}

std::optional<QList<QVariant>> StatusNotifierItemClient::call(const QString& path,
                                                              const QString& interface,
                                                              const QString& method,
                                                              const QList<QVariant>& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(service_, path, interface, method);
    // The arguments are sent as they are, so their Qt types decide the D-Bus types: an int becomes
    // i, 0U becomes u and a QStringList becomes as.
    message.setArguments(arguments);
    const QDBusMessage reply = connection_.call(message, QDBus::Block, kCallTimeoutMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        // An error reply and a timeout both end up here. The message holds the method, the path,
        // the error's name and its text, as in "Get on /StatusNotifierItem: " followed by the
        // error's name and text.
        lastError_ = QStringLiteral("%1 on %2: %3 %4")
                         .arg(method, path, reply.errorName(), reply.errorMessage());
        return std::nullopt;
    }
    return reply.arguments();
}

} // namespace e2e

#pragma once

#include "platform/PointerSource.h"
#include "platform/freedesktop/ShellPointerMessages.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>

namespace platform {

// The pointer as the program's GNOME Shell extension gives it on the session bus: the extension
// sends the position whenever the pointer has moved, and is asked once for it when it appears,
// for a starting point. Only the connection that owns the extension's name is listened to. The
// name goes with the lock screen and a shell restart and comes back after: nothing from before
// it went is used once it has gone, and the reader is told of every such gap, however short,
// so that it never takes the way across it for travel.
class ShellExtensionPointerSource final : public QObject, public PointerSource {
    Q_OBJECT

public:
    ShellExtensionPointerSource(QDBusConnection connection, QString service, QString path);
    ~ShellExtensionPointerSource() override;
    ShellExtensionPointerSource(const ShellExtensionPointerSource&) = delete;
    ShellExtensionPointerSource& operator=(const ShellExtensionPointerSource&) = delete;

    std::optional<ScreenPoint> Position() override;

private Q_SLOTS:
    void pointerMoved(int x, int y);

private:
    void askForStart();
    void ownerChanged(const QString& newOwner);

    QDBusConnection connection_;
    QString service_;
    QString path_;
    QDBusServiceWatcher watcher_;
    ShellPointerMessages messages_;
    // Changes whenever the extension goes or comes, so that a late answer can be told apart.
    quint64 presence_ = 0;
    std::optional<ScreenPoint> position_;
    // The extension went since the last reading.
    bool gapUnread_ = false;
};

} // namespace platform

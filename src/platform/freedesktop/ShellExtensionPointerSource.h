#pragma once

#include "platform/PointerSource.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>

namespace platform {

// The pointer as the program's GNOME Shell extension gives it on the session bus. Each reading
// is the last answer, and asks again without waiting for the reply, so that a busy shell never
// holds up the caller. The extension's name goes with the lock screen and a shell restart and
// comes back after: no answer from before it went is used once it has gone.
class ShellExtensionPointerSource final : public QObject, public PointerSource {
public:
    ShellExtensionPointerSource(QDBusConnection connection, QString service, QString path);
    ~ShellExtensionPointerSource() override;
    ShellExtensionPointerSource(const ShellExtensionPointerSource&) = delete;
    ShellExtensionPointerSource& operator=(const ShellExtensionPointerSource&) = delete;

    std::optional<ScreenPoint> Position() override;

private:
    void ask();
    void ownerChanged(const QString& newOwner);

    QDBusConnection connection_;
    QString service_;
    QString path_;
    QDBusServiceWatcher watcher_;
    bool present_ = false;
    bool asking_ = false;
    // Changes whenever the extension goes or comes, so that a late answer can be told apart.
    quint64 presence_ = 0;
    std::optional<ScreenPoint> lastAnswer_;
};

} // namespace platform

#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace e2e {

class SessionBus;

// The programs of a session as a screen reader meets them: through the accessibility bus
// (AT-SPI) that the session bus starts. A program registers there when accessibility is on
// (org.gnome.desktop.interface toolkit-accessibility) as it starts. Throws std::runtime_error
// when the accessibility bus cannot be reached.
class AccessibleDesktop {
public:
    explicit AccessibleDesktop(const SessionBus& sessionBus);
    ~AccessibleDesktop();
    AccessibleDesktop(const AccessibleDesktop&) = delete;
    AccessibleDesktop& operator=(const AccessibleDesktop&) = delete;

    // The text of each message box (alert) that the process shows now.
    QStringList messageBoxesOf(qint64 pid);
    // Polls until the process shows a message box; its text, or nothing when none came.
    std::optional<QString> waitForMessageBoxOf(qint64 pid, std::chrono::milliseconds timeout);
    // Presses the shown box's button of that name, as a screen reader's user does. Whether
    // there was one to press.
    bool pressMessageBoxButton(qint64 pid, const QString& button);

private:
    struct Node {
        QString service;
        QString path;
    };
    template <typename Visit> void visitShownAlerts(qint64 pid, Visit visit);
    QList<Node> children(const Node& node);
    uint role(const Node& node);
    QString name(const Node& node);
    bool isShowing(const Node& node);

    QString connectionName_;
    QDBusConnection connection_;
};

} // namespace e2e

#pragma once

#include <QDBusConnection>
#include <QLatin1String>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

namespace e2e {

class SessionBus;

// The programs of a session as a screen reader meets them: through the accessibility bus
// (AT-SPI) that the session bus starts. A program registers there when accessibility is on
// (org.gnome.desktop.interface toolkit-accessibility) as it starts. Throws std::runtime_error
// when the accessibility bus cannot be reached.
class AccessibleDesktop {
public:
    // The name GNOME Shell registers under: its top bar, its menus and its dialogs.
    static constexpr QLatin1String kGnomeShell{"gnome-shell"};

    // AT-SPI's roles of what the tests look for. In GNOME Shell an St.Label is a Label whose
    // name is its text (its ClutterText is a Text child, with no name); a top-bar button that
    // opens a menu (PanelMenu.Button) is a Menu, named by its maker or not at all, and the
    // labels inside it keep their own names; a menu's entries are MenuItems (separators too),
    // whose names are empty: their texts are the names of the Labels inside them.
    enum class Role : uint {
        Alert = 2,
        Filler = 20, // a Qt program's window that is a plain widget
        Label = 29,
        Menu = 33,
        MenuItem = 35,
        PushButton = 43,
        Text = 61,
    };

    // One thing that a program shows, as a screen reader reads it.
    struct Shown {
        QString name;  // its accessible name: a label's text, a button's caption
        QString text;  // what its Text interface holds; empty when it has none
        QRect extents; // where it is, in screen coordinates
        bool operator==(const Shown&) const = default;
    };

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

    // What the application of that name (such as kGnomeShell) shows now of that role, in the
    // order of its accessibility tree; what is hidden, or inside something hidden (a closed
    // menu), is left out. Read afresh at each call; empty while the application has not
    // registered.
    QList<Shown> shownBy(const QString& application, Role role);
    // Polls until the application shows something of that role that the condition accepts
    // and that has stopped moving (as a menu does once it has opened, and takes clicks); the
    // first such, or nothing when none came in time.
    std::optional<Shown> waitUntilShown(const QString& application, Role role,
                                        const std::function<bool(const Shown&)>& condition,
                                        std::chrono::milliseconds timeout);

private:
    struct Node {
        QString service;
        QString path;
    };
    template <typename Visit> void visitShownAlerts(qint64 pid, Visit visit);
    QList<Node> children(const Node& node);
    // A Qt program on Wayland registers twice under its name, once with no windows.
    QList<Node> applications(const QString& name);
    Role role(const Node& node);
    QString name(const Node& node);
    QString text(const Node& node);
    QRect extents(const Node& node);
    bool isShowing(const Node& node);

    QString connectionName_;
    QDBusConnection connection_;
};

} // namespace e2e

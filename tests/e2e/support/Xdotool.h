#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace e2e {

// X window id, as xdotool prints it.
using WindowId = unsigned long;

// Drives one X display the way a person would, through xdotool: the pointer, the keyboard
// and the program's windows. "Visible" means mapped: a minimised window is not. Window names are
// xdotool's regular expressions, so anchor them ("^Name$") to match a whole title. Throws
// std::runtime_error when xdotool fails or hangs.
class Xdotool {
public:
    explicit Xdotool(QString display);

    void movePointer(int x, int y);
    QPoint pointerPosition();

    std::optional<WindowId> findVisibleWindow(const QString& namePattern);
    // Polls for the window; nothing when it has not appeared when the time is up.
    std::optional<WindowId> waitForVisibleWindow(const QString& namePattern,
                                                 std::chrono::milliseconds timeout);
    // Whether every matching window has gone (unmapped or destroyed) when the time is up.
    bool waitUntilNoVisibleWindow(const QString& namePattern, std::chrono::milliseconds timeout);
    // The mapped windows that the process owns (by their _NET_WM_PID), titled or not.
    QList<WindowId> visibleWindowsOf(qint64 pid);
    // Where the window's content is on the screen and its size, a window manager's frame left
    // out; nothing once it has been destroyed.
    std::optional<QRect> windowGeometry(WindowId window);

    // Gives the window the keyboard focus and types the key into it (an X key name, such as
    // "Return", or a chord such as "ctrl+q").
    void pressKeyIn(WindowId window, const QString& key);
    // Types the key wherever the keyboard goes now: an open menu holds it while it is up, and
    // moving the focus to a window would close the menu.
    void pressKey(const QString& key);
    // Clicks at a point inside the window, relative to its top-left corner.
    void clickIn(WindowId window, QPoint position, int button = 1);

    // Runs xdotool with the arguments; returns its output, or nothing when it exits non-zero
    // (a search that finds nothing, for one).
    std::optional<QString> run(const QStringList& arguments);

private:
    struct Outcome {
        bool succeeded = false;
        QString output;
        QString errors;
    };
    Outcome execute(const QStringList& arguments);
    QString runOrThrow(const QStringList& arguments);

    QString display_;
};

} // namespace e2e

#pragma once

#include "e2e/support/Xdotool.h"

#include <QString>
#include <optional>

namespace e2e {

// Reads the properties of a window on one X display, with xprop: what the program has told
// the window manager and the compositor about it. Throws std::runtime_error when xprop hangs.
class Xprop {
public:
    explicit Xprop(QString display);

    // The property as xprop prints it ("NAME:  not found." when the window lacks it); nothing
    // when there is no such window.
    std::optional<QString> property(WindowId window, const QString& name);
    // The same for the root window, where a window manager announces itself.
    std::optional<QString> rootProperty(const QString& name);
    // _NET_WM_WINDOW_OPACITY as a compositor draws it, 0 to 1; a window without the property
    // is opaque. Nothing when there is no such window.
    std::optional<double> windowOpacity(WindowId window);

private:
    std::optional<QString> run(const QStringList& arguments, const QString& name);

    QString display_;
};

} // namespace e2e

#pragma once

#include <QProcess>
#include <QSize>
#include <QString>
#include <QTemporaryFile>
#include <chrono>

namespace e2e {

// A private X server for one test: Xvfb on a display number of its own choosing (-displayfd),
// without TCP and never reset, stopped when the session goes. Throws std::runtime_error when it
// cannot start.
class XvfbSession {
public:
    static constexpr QSize kDefaultScreen{1365, 768};

    explicit XvfbSession(QSize screen = kDefaultScreen,
                         std::chrono::milliseconds startTimeout = std::chrono::seconds(10));
    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    // The value for DISPLAY, such as ":3".
    const QString& display() const { return display_; }
    QSize screenSize() const { return screen_; }

private:
    [[noreturn]] void failToStart(const QString& reason);

    QSize screen_;
    QTemporaryFile log_; // Xvfb is chatty on stderr; a pipe nobody reads would stall it
    QProcess server_;
    QString display_;
};

} // namespace e2e

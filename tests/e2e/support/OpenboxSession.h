#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <chrono>

namespace e2e {

// Openbox, a window manager from the distribution, on a test's display, with a configuration
// of the test's own: windows get a frame with a title bar, are placed, can be dragged, minimised
// and closed (Alt+F4) as on a person's desktop. It is ready once it manages windows, and ends
// when this goes. Throws std::runtime_error when it cannot start.
class OpenboxSession {
public:
    OpenboxSession(const QString& display, const QProcessEnvironment& environment,
                   std::chrono::milliseconds startTimeout = std::chrono::seconds(10));
    ~OpenboxSession();
    OpenboxSession(const OpenboxSession&) = delete;
    OpenboxSession& operator=(const OpenboxSession&) = delete;

private:
    [[noreturn]] void failToStart(const QString& reason);

    QTemporaryDir folder_; // its configuration and its log
    QProcess openbox_;
};

} // namespace e2e

#pragma once

#include "e2e/support/ProgramUnderTest.h"
#include "e2e/support/Xdotool.h"

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <chrono>
#include <memory>

namespace e2e {

class ProgramEnvironment;

// A tray of the older kind, where programs dock icon windows (the XEmbed system tray): trayer
// from Debian, on the environment's display. It ends when this goes.
class XEmbedTray {
public:
    // Starts trayer and waits until its panel is on the screen. Throws std::runtime_error when
    // it does not come in time.
    explicit XEmbedTray(const ProgramEnvironment& environment,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10));
    ~XEmbedTray();
    XEmbedTray(const XEmbedTray&) = delete;
    XEmbedTray& operator=(const XEmbedTray&) = delete;

    // The process's windows that are docked in the tray and shown.
    QList<WindowId> iconsOf(qint64 pid);
    bool waitForIconOf(qint64 pid, std::chrono::milliseconds timeout);
    bool waitUntilNoIconOf(qint64 pid, std::chrono::milliseconds timeout);

private:
    // The windows inside trayer's panel, from the display's window tree.
    QList<WindowId> windowsInPanel();

    QProcessEnvironment environment_;
    Xdotool xdotool_;
    std::unique_ptr<ProgramUnderTest> program_;
};

} // namespace e2e

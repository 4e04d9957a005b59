/*
 * Runs trayer as the XEmbed tray on the test's display and tells which windows are docked in it by
 * reading the whole window tree with xwininfo. The panel is found by its class; every window
 * listed below it at greater depth counts as inside. A process's icons are those of its mapped
 * windows, from xdotool, that are also in that set, and the two waits poll this.
 */
#include "e2e/support/XEmbedTray.h"

#include "e2e/support/Polling.h"
#include "e2e/support/ProgramEnvironment.h"

#include <QProcess>
#include <QRegularExpression>
#include <stdexcept>

namespace e2e {
namespace {

// The window tree as xwininfo prints it: one window a line, indented by its depth, such as
// `     0x400003 "panel": ("panel" "trayer")  24x26+628+0  +628+0`. A window that goes while
// xwininfo walks the tree (an icon leaving the tray) fails the walk: it is walked again.
QStringList windowTree(const QProcessEnvironment& environment) {
    // Only the last attempt's stderr is kept for the message.
    QString errors;
    for (int attempt = 0; attempt < 5; ++attempt) {
        QProcess xwininfo;
        xwininfo.setProcessEnvironment(environment);
        xwininfo.start(QStringLiteral("xwininfo"),
                       {QStringLiteral("-root"), QStringLiteral("-tree")});
        // A run that times out or exits non-zero is killed and retried, five runs in all, before
        // this throws.
        if (xwininfo.waitForFinished(5000) && xwininfo.exitCode() == 0) {
            return QString::fromLocal8Bit(xwininfo.readAllStandardOutput())
                .split(QLatin1Char('\n'));
        }
        xwininfo.kill();
        xwininfo.waitForFinished();
        errors = QString::fromLocal8Bit(xwininfo.readAllStandardError());
    }
    throw std::runtime_error("xwininfo could not list the windows: " + errors.toStdString());
}

} // namespace

XEmbedTray::XEmbedTray(const ProgramEnvironment& environment, std::chrono::milliseconds timeout)
    : environment_(environment.variables()),
      xdotool_(environment_.value(QStringLiteral("DISPLAY"))),
      program_(std::make_unique<ProgramUnderTest>(
          QStringLiteral("trayer"), environment,
          QStringList{QStringLiteral("--edge"), QStringLiteral("top"),
                      QStringLiteral("--widthtype"), QStringLiteral("request")})) {
    // windowsInPanel lists the panel window itself, so a non-empty list means the panel is up even
    // with no icons.
    if (!pollUntil([this] { return !windowsInPanel().isEmpty(); }, timeout)) {
        throw std::runtime_error("trayer did not show its panel:\n" +
                                 program_->standardError().toStdString());
    }
}

XEmbedTray::~XEmbedTray() = default;

QList<WindowId> XEmbedTray::iconsOf(qint64 pid) {
    const QList<WindowId> inPanel = windowsInPanel();
    QList<WindowId> icons;
    // Each call runs one xdotool search and one xwininfo walk, so every poll sees the state
    // afresh.
    for (const WindowId window : xdotool_.visibleWindowsOf(pid)) {
        if (inPanel.contains(window)) {
            icons.append(window);
        }
    }
    return icons;
}

bool XEmbedTray::waitForIconOf(qint64 pid, std::chrono::milliseconds timeout) {
    return pollUntil([&] { return !iconsOf(pid).isEmpty(); }, timeout);
}

bool XEmbedTray::waitUntilNoIconOf(qint64 pid, std::chrono::milliseconds timeout) {
    return pollUntil([&] { return iconsOf(pid).isEmpty(); }, timeout);
}

QList<WindowId> XEmbedTray::windowsInPanel() {
    // Group 1 is the indentation, whose length is the depth; group 2 is the hex id; group 3 is the
    // rest of the line, with name and class.
    static const QRegularExpression windowLine(QStringLiteral("^( *)(0x[0-9a-f]+) (.*)$"));
    QList<WindowId> windows;
    qsizetype panelDepth = -1;
    for (const QString& line : windowTree(environment_)) {
        const QRegularExpressionMatch match = windowLine.match(line);
        if (!match.hasMatch()) {
            continue;
        }
        const qsizetype depth = match.capturedLength(1);
        // The tree is printed depth-first, so once the panel is found, the first line at its depth
        // or shallower ends its subtree. Example: panel at 5 spaces, icons at 8, then a sibling at
        // 5 stops the scan.
        if (panelDepth >= 0 && depth <= panelDepth) {
            break;
        }
        if (panelDepth >= 0) {
            // Base 16 takes the "0x" prefix; 0x400003 gives 4194307.
            windows.append(match.captured(2).toULong(nullptr, 16));
        } else if (match.captured(3).contains(QStringLiteral("(\"panel\" \"trayer\")"))) {
            panelDepth = depth;
            // The panel itself counts, so that an empty tray is told from no tray.
            windows.append(match.captured(2).toULong(nullptr, 16));
        }
    }
    return windows;
}

} // namespace e2e

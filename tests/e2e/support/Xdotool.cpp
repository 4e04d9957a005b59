/*
 * Drives xdotool and xwininfo on one X display: each call starts a fresh process with DISPLAY set
 * to the stored display and gives it five seconds. execute is the one runner for xdotool; run
 * turns a non-zero exit into an empty result and runOrThrow into an exception, and each action
 * picks the one that fits whether failure is an answer. Waits poll the lookups, and windowGeometry
 * runs xwininfo itself and parses its text.
 */
#include "e2e/support/Xdotool.h"

#include "e2e/support/Polling.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <stdexcept>
#include <utility>

namespace e2e {
namespace {

// Used for xdotool and xwininfo runs alike; a tool still running after this is killed and the call
// throws.
constexpr int kCommandTimeoutMilliseconds = 5000;

// Overloads so that coordinates and window ids both go on the command line as decimal numbers.
QString number(int value) {
    return QString::number(value);
}
QString number(WindowId value) {
    return QString::number(value);
}

// A number from --shell output, such as "WIDTH=310".
std::optional<int> shellValue(const QString& output, const QString& name) {
    // The first line with the key decides: a non-numeric value there gives nothing instead of
    // looking further. Example: "WIDTH=310" with name "WIDTH" gives 310; "WIDTH=" gives nothing.
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(name + QLatin1Char('='))) {
            bool valid = false;
            const int value = line.mid(name.size() + 1).toInt(&valid);
            return valid ? std::optional(value) : std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

Xdotool::Xdotool(QString display) : display_(std::move(display)) {}

void Xdotool::movePointer(int x, int y) {
    runOrThrow({QStringLiteral("mousemove"), number(x), number(y)});
}

QPoint Xdotool::pointerPosition() {
    // "X=12\nY=34\nSCREEN=0\nWINDOW=..."
    const QString output =
        runOrThrow({QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
    // A missing X or Y line leaves that coordinate at 0, and so does a value that is not a number.
    QPoint position;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("X="))) {
            position.setX(line.mid(2).toInt());
        } else if (line.startsWith(QStringLiteral("Y="))) {
            position.setY(line.mid(2).toInt());
        }
    }
    return position;
}

std::optional<WindowId> Xdotool::findVisibleWindow(const QString& namePattern) {
    // run, not runOrThrow: a search that finds nothing exits non-zero, and here that is an answer.
    const std::optional<QString> output =
        run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
             namePattern});
    if (!output.has_value()) {
        return std::nullopt;
    }
    bool valid = false;
    // When several windows match, only the first id printed is taken, in xdotool's order.
    const WindowId window = output->section(QLatin1Char('\n'), 0, 0).toULong(&valid);
    return valid ? std::optional(window) : std::nullopt;
}

std::optional<WindowId> Xdotool::waitForVisibleWindow(const QString& namePattern,
                                                      std::chrono::milliseconds timeout) {
    std::optional<WindowId> window;
    pollUntil(
        [&] {
            // window is overwritten on each try, so after a timeout it holds the last lookup,
            // which is nothing.
            window = findVisibleWindow(namePattern);
            return window.has_value();
        },
        timeout);
    return window;
}

bool Xdotool::waitUntilNoVisibleWindow(const QString& namePattern,
                                       std::chrono::milliseconds timeout) {
    return pollUntil([&] { return !findVisibleWindow(namePattern).has_value(); }, timeout);
}

QList<WindowId> Xdotool::visibleWindowsOf(qint64 pid) {
    const std::optional<QString> output =
        run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
             QString::number(pid)});
    QList<WindowId> windows;
    // Output with no match yields one empty line, which fails to parse and is skipped, so the list
    // is empty; a trailing newline is skipped the same way.
    for (const QString& line : output.value_or(QString()).split(QLatin1Char('\n'))) {
        bool valid = false;
        const WindowId window = line.toULong(&valid);
        if (valid) {
            windows.append(window);
        }
    }
    return windows;
}

std::optional<QRect> Xdotool::windowGeometry(WindowId window) {
    // xwininfo's absolute corner: xdotool's own counts a window manager's frame offset twice.
    QProcess xwininfo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    xwininfo.setProcessEnvironment(environment);
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), number(window)});
    if (!xwininfo.waitForFinished(kCommandTimeoutMilliseconds)) {
        xwininfo.kill();
        xwininfo.waitForFinished();
        throw std::runtime_error("xwininfo did not answer in time");
    }
    // A window that no longer exists makes xwininfo exit non-zero, which is the empty result; only
    // a hang throws.
    if (xwininfo.exitStatus() != QProcess::NormalExit || xwininfo.exitCode() != 0) {
        return std::nullopt;
    }
    // "  Absolute upper-left X:  527\n  Absolute upper-left Y:  192\n ... Width: 310 ..."
    QString output = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
    // Turning ": " into "=" and dropping every space puts lines in shellValue's KEY=VALUE form.
    // Example: "  Absolute upper-left X:  527" becomes "Absoluteupper-leftX=527".
    output.replace(QStringLiteral(": "), QStringLiteral("=")).remove(QLatin1Char(' '));
    const auto x = shellValue(output, QStringLiteral("Absoluteupper-leftX"));
    const auto y = shellValue(output, QStringLiteral("Absoluteupper-leftY"));
    const auto width = shellValue(output, QStringLiteral("Width"));
    const auto height = shellValue(output, QStringLiteral("Height"));
    // All four values must parse; any missing one gives nothing, not a partial rectangle.
    if (!x || !y || !width || !height) {
        return std::nullopt;
    }
    return QRect(*x, *y, *width, *height);
}

// Both commands go in one chained xdotool run, so the focus is set before the key is typed.
void Xdotool::pressKeyIn(WindowId window, const QString& key) {
    // A real (XTEST) key press goes to the focused window, and with no window manager nothing
    // but the program itself gives a window the focus; --sync waits until it has landed.
    runOrThrow({QStringLiteral("windowfocus"), QStringLiteral("--sync"), number(window),
                QStringLiteral("key"), key});
}

void Xdotool::pressKey(const QString& key) {
    runOrThrow({QStringLiteral("key"), key});
}

// With --window the coordinates are taken from the window's corner; the pointer stays where it
// clicked.
void Xdotool::clickIn(WindowId window, QPoint position, int button) {
    runOrThrow({QStringLiteral("mousemove"), QStringLiteral("--window"), number(window),
                number(position.x()), number(position.y()), QStringLiteral("click"),
                number(button)});
}

std::optional<QString> Xdotool::run(const QStringList& arguments) {
    Outcome outcome = execute(arguments);
    return outcome.succeeded ? std::optional(std::move(outcome.output)) : std::nullopt;
}

QString Xdotool::runOrThrow(const QStringList& arguments) {
    Outcome outcome = execute(arguments);
    if (!outcome.succeeded) {
        // The message carries the command line and xdotool's own trimmed stderr.
        throw std::runtime_error(QStringLiteral("xdotool %1 failed: %2")
                                     .arg(arguments.join(QLatin1Char(' ')), outcome.errors)
                                     .toStdString());
    }
    return std::move(outcome.output);
}

Xdotool::Outcome Xdotool::execute(const QStringList& arguments) {
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"), arguments);
    // waitForFinished also returns false at once when the program never started, so this branch
    // covers a missing xdotool as well as a hung one, and state() tells the two apart.
    if (!xdotool.waitForFinished(kCommandTimeoutMilliseconds)) {
        // Also when it could not start at all: it must be there for these tests to mean anything.
        const QString reason = xdotool.state() == QProcess::NotRunning
                                   ? xdotool.errorString()
                                   : QStringLiteral("no answer in time");
        // Killed and waited for before throwing, so no xdotool is left running when the QProcess
        // goes.
        xdotool.kill();
        xdotool.waitForFinished();
        throw std::runtime_error(QStringLiteral("xdotool %1: %2")
                                     .arg(arguments.join(QLatin1Char(' ')), reason)
                                     .toStdString());
    }
    // A crash counts as failure even when the exit code reads 0; stderr is trimmed so the messages
    // do not end in a newline.
    return {xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0,
            QString::fromLocal8Bit(xdotool.readAllStandardOutput()),
            QString::fromLocal8Bit(xdotool.readAllStandardError()).trimmed()};
}

} // namespace e2e

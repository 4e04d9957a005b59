/*
 * Reads X window properties with xprop on one display, one fresh process per call with DISPLAY
 * set. property and rootProperty differ only in -id or -root; run returns xprop's text, nothing on
 * a non-zero exit, and throws on a hang or a failed start, and windowOpacity parses that text into
 * a fraction.
 */
#include "e2e/support/Xprop.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <limits>
#include <stdexcept>
#include <utility>

namespace e2e {

Xprop::Xprop(QString display) : display_(std::move(display)) {}

std::optional<QString> Xprop::property(WindowId window, const QString& name) {
    return run({QStringLiteral("-id"), QString::number(window), name}, name);
}

std::optional<QString> Xprop::rootProperty(const QString& name) {
    return run({QStringLiteral("-root"), name}, name);
}

std::optional<QString> Xprop::run(const QStringList& arguments, const QString& name) {
    QProcess xprop;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    xprop.setProcessEnvironment(environment);
    xprop.start(QStringLiteral("xprop"), arguments);
    if (!xprop.waitForFinished(5000)) {
        const QString reason = xprop.state() == QProcess::NotRunning
                                   ? xprop.errorString()
                                   : QStringLiteral("no answer in time");
        xprop.kill();
        xprop.waitForFinished();
        throw std::runtime_error(QStringLiteral("xprop %1: %2").arg(name, reason).toStdString());
    }
    // A window id that does not exist makes xprop exit non-zero, which callers read as no such
    // window.
    if (xprop.exitStatus() != QProcess::NormalExit || xprop.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

std::optional<double> Xprop::windowOpacity(WindowId window) {
    // "_NET_WM_WINDOW_OPACITY(CARDINAL) = 3435973836"
    const std::optional<QString> printed =
        property(window, QStringLiteral("_NET_WM_WINDOW_OPACITY"));
    if (!printed.has_value()) {
        return std::nullopt;
    }
    // A missing property still exits 0 with a "not found" line, so it is caught here and read as
    // fully opaque.
    if (printed->contains(QStringLiteral("not found"))) {
        return 1.0;
    }
    static const QRegularExpression value(QStringLiteral("= (\\d+)"));
    const QRegularExpressionMatch match = value.match(*printed);
    // The raw cardinal is divided by the largest 32-bit value, so 4294967295 gives 1.0 and 0 gives
    // 0.0; text with no "= digits" gives nothing.
    return match.hasMatch()
               ? std::optional(match.captured(1).toDouble() / std::numeric_limits<quint32>::max())
               : std::nullopt;
}

} // namespace e2e

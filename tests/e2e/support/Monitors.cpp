#include "e2e/support/Monitors.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace e2e {
namespace {

// Xvfb's one output, which the first monitor covers so that it is not listed on its own.
constexpr QLatin1String kServerOutput("screen");
// Millimetres per pixel at 96 dots per inch, for the sizes that RandR wants.
constexpr double kMillimetresPerPixel = 25.4 / 96;

QString geometryOf(const QRect& rect) {
    const auto millimetres = [](int pixels) { return qRound(pixels * kMillimetresPerPixel); };
    return QStringLiteral("%1/%2x%3/%4+%5+%6")
        .arg(rect.width())
        .arg(millimetres(rect.width()))
        .arg(rect.height())
        .arg(millimetres(rect.height()))
        .arg(rect.x())
        .arg(rect.y());
}

} // namespace

QString defineMonitors(const QString& display, const QList<Monitor>& monitors) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    for (qsizetype i = 0; i < monitors.size(); ++i) {
        const Monitor& monitor = monitors[i];
        // A leading "*" marks the primary monitor.
        const QString name = (monitor.primary ? QStringLiteral("*") : QString()) + monitor.name;
        QProcess xrandr;
        xrandr.setProcessEnvironment(environment);
        xrandr.setProcessChannelMode(QProcess::MergedChannels);
        xrandr.start(QStringLiteral("xrandr"),
                     {QStringLiteral("--setmonitor"), name, geometryOf(monitor.geometry),
                      i == 0 ? QString(kServerOutput) : QStringLiteral("none")});
        if (!xrandr.waitForFinished(5000) || xrandr.exitStatus() != QProcess::NormalExit ||
            xrandr.exitCode() != 0) {
            return QStringLiteral("xrandr --setmonitor %1: %2 %3")
                .arg(name, xrandr.errorString(), QString::fromLocal8Bit(xrandr.readAll()));
        }
    }
    return {};
}

} // namespace e2e

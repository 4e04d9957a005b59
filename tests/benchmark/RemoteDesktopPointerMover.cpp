// Moves a GNOME session's pointer for scripts/benchmark until it is ended, as a mouse would:
// through mutter's remote-desktop service on the session bus (DBUS_SESSION_BUS_ADDRESS), one
// relative move every INTERVAL milliseconds (default 50) along the path that the benchmark's
// xdotool run takes on X11, with the same sizes and centred on GNOME's 1280 × 800 screen, so
// that the pointer never rests and the program has as much to count on both. Ending it ends
// its bus connection, and mutter ends the remote-desktop session with it.
#include "e2e/support/RemoteDesktopPointer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <exception>

namespace {

constexpr int kDefaultIntervalMilliseconds = 50;
// Further than any screen: the pointer stops in the top left corner, where the path starts from.
constexpr double kToTheCorner = -10000.0;

// Where the path is after STEP moves of INTERVAL, in whole pixels as xdotool moves.
QPoint pathAt(int step, int intervalMilliseconds) {
    const double t = step * intervalMilliseconds / 1000.0;
    return {static_cast<int>(640 + 600 * std::sin(t * 0.9)),
            static_cast<int>(400 + 340 * std::sin(t * 1.3 + 1))};
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    bool isNumber = true;
    const int interval =
        argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt(&isNumber) : kDefaultIntervalMilliseconds;
    if (!isNumber || interval <= 0) {
        std::fprintf(stderr, "usage: %s [INTERVAL_MILLISECONDS]\n", argv[0]);
        return 2;
    }
    try {
        e2e::RemoteDesktopPointer pointer(QDBusConnection::sessionBus());
        pointer.moveBy(kToTheCorner, kToTheCorner);
        QPoint at(0, 0);
        int step = 0;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            const QPoint next = pathAt(step++, interval);
            try {
                pointer.moveBy(next.x() - at.x(), next.y() - at.y());
            } catch (const std::exception& error) {
                std::fprintf(stderr, "%s\n", error.what());
                QCoreApplication::exit(1);
            }
            at = next;
        });
        timer.start(interval);
        return QCoreApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

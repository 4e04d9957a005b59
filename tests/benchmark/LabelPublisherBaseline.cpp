// The least a status-item label can cost through Qt D-Bus: a Qt application that reads the
// pointer every 100 ms, adds up the distance as the program does (a 32 cm × 24 cm screen, the
// program's defaults), registers with the status-notifier watcher and sends XAyatanaNewLabel
// and NewToolTip (whose text is the label) once per change of its text. It has no icon, no menu
// and no object on the bus.
// scripts/benchmark sets the program's CPU time against it.
#include <QApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QPoint>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <cmath>
#include <utility>

namespace {

constexpr double kScreenWidthCentimeters = 32.0;
constexpr double kScreenHeightCentimeters = 24.0;
constexpr double kRefreshThreshold = 0.01;
constexpr double kCentimetersPerMeter = 100.0;

} // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service =
        QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid());
    bus.registerService(service);
    QDBusMessage registration = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.kde.StatusNotifierWatcher"),
        QStringLiteral("RegisterStatusNotifierItem"));
    registration << service;
    bus.asyncCall(registration);

    const QSize screen = QGuiApplication::primaryScreen()->size();
    const double perUnitWidth = kScreenWidthCentimeters / screen.width();
    const double perUnitHeight = kScreenHeightCentimeters / screen.height();
    QPoint last = QCursor::pos();
    double total = 0.0;
    QString label;

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const QPoint pointer = QCursor::pos();
        const double step = std::hypot((pointer.x() - last.x()) * perUnitWidth,
                                       (pointer.y() - last.y()) * perUnitHeight);
        last = pointer;
        total += step;
        if (step <= kRefreshThreshold) {
            return;
        }
        QString text =
            QString::number(total / kCentimetersPerMeter, 'f', 2) + QStringLiteral(" meters");
        if (text == label) {
            return;
        }
        label = std::move(text);
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.kde.StatusNotifierItem"),
            QStringLiteral("XAyatanaNewLabel"));
        signal << label << label;
        bus.send(signal);
        bus.send(QDBusMessage::createSignal(QStringLiteral("/StatusNotifierItem"),
                                            QStringLiteral("org.kde.StatusNotifierItem"),
                                            QStringLiteral("NewToolTip")));
    });
    timer.start(100);
    return QApplication::exec();
}

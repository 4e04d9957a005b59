// A prototype, never part of the program: the label publisher with its bus connection driven
// by Qt's own event loop (sd-bus on a QSocketNotifier) instead of Qt D-Bus, which hands every
// message to a thread of its own. scripts/benchmark runs it beside the others, so that the two
// ways of talking to the bus can be set against each other on figures.
#include <QApplication>
#include <QCursor>
#include <QPoint>
#include <QScreen>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <poll.h>
#include <string>
#include <systemd/sd-bus.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr double kScreenWidthCentimeters = 32.0;
constexpr double kScreenHeightCentimeters = 24.0;
constexpr double kRefreshThreshold = 0.01;
constexpr double kCentimetersPerMeter = 100.0;

// The bus connection on the main thread: its socket's readiness wakes the event loop, which
// lets sd-bus read and write; nothing else ever waits for the bus.
class EventLoopBus {
public:
    explicit EventLoopBus(sd_bus* bus)
        : bus_(bus), reading_(sd_bus_get_fd(bus), QSocketNotifier::Read),
          writing_(sd_bus_get_fd(bus), QSocketNotifier::Write) {
        QObject::connect(&reading_, &QSocketNotifier::activated, [this] { process(); });
        QObject::connect(&writing_, &QSocketNotifier::activated, [this] { process(); });
        process();
    }

    // Queues the signals of a new label and of the tool tip that carries it (sd-bus writes at
    // once when the socket takes them) and watches for the socket to take the rest.
    void emitLabel(const std::string& label) {
        sd_bus_emit_signal(bus_, "/StatusNotifierItem", "org.kde.StatusNotifierItem",
                           "XAyatanaNewLabel", "ss", label.c_str(), label.c_str());
        sd_bus_emit_signal(bus_, "/StatusNotifierItem", "org.kde.StatusNotifierItem", "NewToolTip",
                           "");
        watchForWrites();
    }

    void process() {
        while (sd_bus_process(bus_, nullptr) > 0) {
        }
        watchForWrites();
    }

private:
    void watchForWrites() {
        const int events = sd_bus_get_events(bus_);
        writing_.setEnabled(events > 0 && (events & POLLOUT) != 0);
    }

    sd_bus* bus_;
    QSocketNotifier reading_;
    QSocketNotifier writing_;
};

} // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0) {
        std::fputs("No session bus\n", stderr);
        return 1;
    }
    const std::string service = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
    sd_bus_request_name(bus, service.c_str(), 0);
    sd_bus_call_method_async(bus, nullptr, "org.kde.StatusNotifierWatcher",
                             "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher",
                             "RegisterStatusNotifierItem", nullptr, nullptr, "s", service.c_str());
    EventLoopBus loopBus(bus);

    const QSize screen = QGuiApplication::primaryScreen()->size();
    const double perUnitWidth = kScreenWidthCentimeters / screen.width();
    const double perUnitHeight = kScreenHeightCentimeters / screen.height();
    QPoint last = QCursor::pos();
    double total = 0.0;
    std::string label;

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
        std::string text =
            QString::number(total / kCentimetersPerMeter, 'f', 2).toStdString() + " meters";
        if (text == label) {
            return;
        }
        label = std::move(text);
        loopBus.emitLabel(label);
    });
    timer.start(100);
    const int status = QApplication::exec();
    sd_bus_flush_close_unref(bus);
    return status;
}

// The least a pointer sampler can cost: a Qt GUI application that reads the pointer every
// 100 ms and does nothing else. scripts/benchmark sets the program's CPU time and memory
// against it.
#include <QCursor>
#include <QGuiApplication>
#include <QPoint>
#include <QTimer>

int main(int argc, char** argv) {
    const QGuiApplication application(argc, argv);
    QPoint pointer;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&pointer] { pointer = QCursor::pos(); });
    timer.start(100);
    return QGuiApplication::exec();
}

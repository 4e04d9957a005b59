// The least a pointer sampler can cost: a Qt application that reads the pointer every 100 ms
// and does nothing else. scripts/benchmark sets the program's peak memory against it.
#include <QApplication>
#include <QCursor>
#include <QPoint>
#include <QTimer>

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    QPoint pointer;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&pointer] { pointer = QCursor::pos(); });
    timer.start(100);
    return QApplication::exec();
}

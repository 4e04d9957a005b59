// Prints how wide and how high each text is in a font, as Qt lays it out: one line per text,
// "width height". Usage: test_text_extent FAMILY POINTS TEXT...
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        return 2;
    }
    const QFontMetrics metrics(QFont(arguments[1], arguments[2].toInt()));
    QTextStream out(stdout);
    for (qsizetype i = 3; i < arguments.size(); ++i) {
        out << metrics.horizontalAdvance(arguments[i]) << ' ' << metrics.height() << '\n';
    }
    return 0;
}

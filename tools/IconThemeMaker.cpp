// Draws the status item's icon theme at build time: the application icon at each size that
// panels ask for, as <theme folder>/hicolor/<n>x<n>/apps/<icon name>.png, so that the program
// reads pictures of the right size and never scales one while it runs.
//
//     icon_theme_maker <source.png> <theme folder> <icon name> <size>...
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <iostream>

namespace {

int fail(const QString& message) {
    std::cerr << "icon_theme_maker: " << message.toStdString() << std::endl;
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        return fail(QStringLiteral("usage: icon_theme_maker <source.png> <theme folder> "
                                   "<icon name> <size>..."));
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "png");
    const QImage source = reader.read().convertToFormat(QImage::Format_ARGB32);
    if (source.isNull()) {
        return fail(QStringLiteral("%1: %2").arg(reader.fileName(), reader.errorString()));
    }
    const QDir theme(QString::fromLocal8Bit(argv[2]));
    const QString iconName = QString::fromLocal8Bit(argv[3]);
    for (int argument = 4; argument < argc; ++argument) {
        bool isNumber = false;
        const int size = QString::fromLocal8Bit(argv[argument]).toInt(&isNumber);
        if (!isNumber || size <= 0) {
            return fail(
                QStringLiteral("not a size: %1").arg(QString::fromLocal8Bit(argv[argument])));
        }
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        const QString file =
            theme.filePath(folder + QLatin1Char('/') + iconName + QStringLiteral(".png"));
        const QImage icon =
            source.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!theme.mkpath(folder) || !icon.save(file, "png")) {
            return fail(QStringLiteral("%1 could not be written").arg(file));
        }
    }
    return 0;
}

#include "platform/freedesktop/QtStatusItemIcon.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace platform {
namespace {

// The sizes sent as pixels: the common panel heights. The theme holds a few more, which
// panels that go by the name or by the file may pick.
constexpr int kPixmapSizes[] = {16, 22, 32, 48};
constexpr int kThemeSizes[] = {STATUS_ICON_SIZES};

QImage readPng(const QString& file) {
    QImageReader reader(file, "png");
    // With the format fixed, only the built-in PNG handler is tried: no plug-in is loaded to
    // ask whether it knows the file better.
    reader.setAutoDetectImageFormat(false);
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

QtStatusItemIcon QtStatusItemIcon::load(const QString& resourcesFolder) {
    QtStatusItemIcon icon;
    const QDir theme(QDir(resourcesFolder).filePath(QStringLiteral(STATUS_ICON_THEME_FOLDER)));
    const QString name = QStringLiteral(STATUS_ICON_NAME);
    const auto fileOfSize = [&](int size) {
        return theme.filePath(QStringLiteral("hicolor/%1x%1/apps/%2.png").arg(size).arg(name));
    };
    for (const int size : kPixmapSizes) {
        const QImage image = readPng(fileOfSize(size));
        if (!image.isNull()) {
            icon.images.append(image);
        }
    }
    if (icon.images.isEmpty()) {
        return icon;
    }
    icon.name = name;
    icon.themePath = theme.path();
    for (const int size : kThemeSizes) {
        if (QFileInfo(fileOfSize(size)).isFile()) {
            icon.files.append({size, fileOfSize(size)});
        }
    }
    return icon;
}

QString QtStatusItemIcon::fileFor(int size) const {
    for (const File& file : files) {
        if (size > 0 && file.size >= size) {
            return file.path;
        }
    }
    return files.isEmpty() ? QString() : files.constLast().path;
}

} // namespace platform

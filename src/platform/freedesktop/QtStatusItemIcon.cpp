#include "platform/freedesktop/QtStatusItemIcon.h"

#include <QDir>
#include <QImageReader>

namespace platform {
namespace {

// The sizes sent as pixels: the common panel heights. The theme holds a few more, which
// panels that go by the name may pick.
constexpr int kPixmapSizes[] = {16, 22, 32, 48};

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
    for (const int size : kPixmapSizes) {
        const QImage image = readPng(
            theme.filePath(QStringLiteral("hicolor/%1x%1/apps/%2.png").arg(size).arg(name)));
        if (!image.isNull()) {
            icon.images.append(image);
        }
    }
    if (!icon.images.isEmpty()) {
        icon.name = name;
        icon.themePath = theme.path();
    }
    return icon;
}

} // namespace platform

/*
 * Loads a picture from the bundle's resources folder, found from the running executable's path,
 * into a QPixmap that the Picture owns.
 */
#include "platform/Picture.h"

#include "platform/Bundle.h"
#include "platform/Runtime.h"

#include <QPixmap>
#include <QString>
#include <filesystem>

namespace platform {

std::shared_ptr<Picture> Picture::FromResources(const std::string& name) {
    // Runtime::Current raises NilObjectException when no runtime exists.
    const std::filesystem::path file =
        Bundle::ResourcesFolder(Runtime::Current().ExecutablePath()) / name;
    QPixmap pixmap;
    // A missing or unreadable file gives null rather than an empty picture.
    if (!pixmap.load(QString::fromStdString(file.string()))) {
        return nullptr;
    }
    return std::make_shared<Picture>(pixmap);
}

Picture::Picture(const QPixmap& pixmap) : pixmap_(std::make_unique<QPixmap>(pixmap)) {}

Picture::~Picture() = default;

} // namespace platform

#pragma once

#include <memory>
#include <string>

class QPixmap;

namespace platform {

// An image, such as a window's backdrop.
class Picture {
public:
    // The picture of that file name among the bundle's resources; null when there is none.
    static std::shared_ptr<Picture> FromResources(const std::string& name);

    explicit Picture(const QPixmap& pixmap);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    const QPixmap& NativePixmap() const { return *pixmap_; }

private:
    std::unique_ptr<QPixmap> pixmap_;
};

} // namespace platform

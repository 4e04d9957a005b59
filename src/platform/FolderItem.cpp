#include "platform/FolderItem.h"

#include <system_error>
#include <utility>

namespace platform {

FolderItem::FolderItem(std::filesystem::path path) : path_(std::move(path)) {}

std::string FolderItem::Name() const {
    return path_.filename().string();
}

std::shared_ptr<FolderItem> FolderItem::Parent() const {
    const std::filesystem::path parent = path_.parent_path();
    if (parent.empty() || parent == path_) {
        return nullptr;
    }
    return std::make_shared<FolderItem>(parent);
}

std::shared_ptr<FolderItem> FolderItem::Child(const std::string& name) const {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        return nullptr;
    }
    return std::make_shared<FolderItem>(path_ / name);
}

bool FolderItem::Exists() const {
    std::error_code error;
    return std::filesystem::exists(path_, error);
}

void FolderItem::Delete() const {
    // A file, or a link itself, never what a link leads to; anything else at the path (a
    // folder, a FIFO, a device) is no file to delete.
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::symlink_status(path_, error).type();
    if (type == std::filesystem::file_type::regular ||
        type == std::filesystem::file_type::symlink) {
        std::filesystem::remove(path_, error);
    }
}

} // namespace platform

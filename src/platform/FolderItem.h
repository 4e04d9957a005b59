#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// A file or folder by its path; it need not exist.
class FolderItem {
public:
    explicit FolderItem(std::filesystem::path path);

    // The last component of the path.
    std::string Name() const;
    // The enclosing folder; null for the root of the file system or a path without a folder.
    std::shared_ptr<FolderItem> Parent() const;
    // The item of that name inside this folder; null when the name cannot name a child (empty,
    // "." or "..", or holding a "/").
    std::shared_ptr<FolderItem> Child(const std::string& name) const;
    bool Exists() const;
    // Deletes the file, or the link at the path (not what it leads to); anything else stays.
    // Whether that worked is not reported.
    void Delete() const;
    const std::filesystem::path& NativePath() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace platform

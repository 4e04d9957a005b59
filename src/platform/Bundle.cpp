/*
 * Walks up from the executable's path with FolderItem::Parent to find the bundle folder and its
 * name. The resources folder is built from the path text alone.
 */
#include "platform/Bundle.h"

#include "platform/TextFunctions.h"

namespace platform::Bundle {

std::shared_ptr<FolderItem> Folder(const std::filesystem::path& executable) {
    std::shared_ptr<FolderItem> folder = std::make_shared<FolderItem>(executable);
    // The loop stops as soon as Parent gives null, so a path too near the root yields null instead
    // of failing.
    for (int level = 0; level < 3 && folder != nullptr; ++level) {
        folder = folder->Parent();
    }
    return folder;
}

std::optional<std::string> ApplicationName(const std::filesystem::path& executable) {
    const std::shared_ptr<FolderItem> folder = Folder(executable);
    if (folder == nullptr) {
        return std::nullopt;
    }
    return ReplaceFirst(folder->Name(), ".app", "");
}

std::filesystem::path ResourcesFolder(const std::filesystem::path& executable) {
    return executable.parent_path().parent_path() / "Resources";
}

} // namespace platform::Bundle

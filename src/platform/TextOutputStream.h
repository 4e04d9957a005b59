#pragma once

#include "platform/FolderItem.h"

#include <memory>
#include <string>

namespace platform {

// Writes a new text file in place of a file of the same name. The text goes to a temporary
// file beside it, and Close puts it in place in one step, so a crash, a kill or a full disk
// leaves either the old file or the new one, whole. A link is written through to the regular
// file that it leads to. In a folder that does not let a temporary file be made, an existing
// file that may be written is rewritten in place instead: that one case keeps no old file
// should the writing stop half-way.
class TextOutputStream {
public:
    // Raises IOException when the file cannot be created, and when the path leads (directly or
    // through links) to something else than a regular file, which is never replaced.
    static std::unique_ptr<TextOutputStream> Create(const FolderItem& file);

    // Without Close, the old file stays as it was.
    ~TextOutputStream();
    TextOutputStream(const TextOutputStream&) = delete;
    TextOutputStream& operator=(const TextOutputStream&) = delete;

    // Writes the text and a line ending.
    void WriteLine(const std::string& text);
    void Flush();
    // Puts the new file in place; raises IOException when it cannot, leaving the old one.
    void Close();

private:
    struct File;
    explicit TextOutputStream(std::unique_ptr<File> file);

    std::unique_ptr<File> file_;
};

} // namespace platform

#pragma once

#include "platform/FolderItem.h"

#include <memory>
#include <string>

namespace platform {

// Reads an existing text file line by line.
class TextInputStream {
public:
    // Raises IOException when the file cannot be opened for reading, or when it is not a
    // regular file (a FIFO, a device or a folder, directly or through links).
    static std::unique_ptr<TextInputStream> Open(const FolderItem& file);

    ~TextInputStream();
    TextInputStream(const TextInputStream&) = delete;
    TextInputStream& operator=(const TextInputStream&) = delete;

    // The next line without its line ending ("\n" or "\r\n").
    std::string ReadLine();
    bool EndOfFile() const;
    void Close();

private:
    struct File;
    explicit TextInputStream(std::unique_ptr<File> file);

    std::unique_ptr<File> file_;
};

} // namespace platform

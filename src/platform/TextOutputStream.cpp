#include "platform/TextOutputStream.h"

#include "platform/IOException.h"

#include <QSaveFile>
#include <QString>
#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {

struct TextOutputStream::File {
    QSaveFile file;
    bool closed = false;
};

namespace {

[[noreturn]] void raise(const char* what, const QSaveFile& file) {
    throw IOException(std::string(what) + ": " + file.errorString().toStdString());
}

// What the save would replace, or write through a link to, is a regular file or nothing yet (a
// link that leads nowhere gets its target created).
bool leadsToARegularFileOrNothing(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status target = std::filesystem::status(path, error);
    if (target.type() == std::filesystem::file_type::not_found) {
        return true;
    }
    return !error && target.type() == std::filesystem::file_type::regular;
}

} // namespace

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItem& file) {
    if (!leadsToARegularFileOrNothing(file.NativePath())) {
        throw IOException("The file could not be created: something else than a file is there");
    }
    auto created = std::make_unique<File>();
    created->file.setFileName(QString::fromStdString(file.NativePath().string()));
    // In a folder where no temporary file can be made, the file is written in place.
    created->file.setDirectWriteFallback(true);
    if (!created->file.open(QIODevice::WriteOnly)) {
        raise("The file could not be created", created->file);
    }
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(std::move(created)));
}

TextOutputStream::TextOutputStream(std::unique_ptr<File> file) : file_(std::move(file)) {}

TextOutputStream::~TextOutputStream() {
    if (!file_->closed) {
        file_->file.cancelWriting();
    }
}

void TextOutputStream::WriteLine(const std::string& text) {
    const std::string line = text + "\n";
    if (file_->file.write(line.data(), static_cast<qint64>(line.size())) !=
        static_cast<qint64>(line.size())) {
        raise("The file could not be written", file_->file);
    }
}

void TextOutputStream::Flush() {
    if (!file_->file.flush()) {
        raise("The file could not be written", file_->file);
    }
}

void TextOutputStream::Close() {
    file_->closed = true;
    if (!file_->file.commit()) {
        raise("The file could not be put in place", file_->file);
    }
}

} // namespace platform

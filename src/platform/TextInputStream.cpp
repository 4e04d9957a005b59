#include "platform/TextInputStream.h"

#include "platform/IOException.h"

#include <QFile>
#include <QString>
#include <utility>

namespace platform {

struct TextInputStream::File {
    QFile file;
};

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem& file) {
    auto opened = std::make_unique<File>();
    opened->file.setFileName(QString::fromStdString(file.NativePath().string()));
    if (!opened->file.open(QIODevice::ReadOnly)) {
        throw IOException("The file could not be opened for reading: " +
                          opened->file.errorString().toStdString());
    }
    return std::unique_ptr<TextInputStream>(new TextInputStream(std::move(opened)));
}

TextInputStream::TextInputStream(std::unique_ptr<File> file) : file_(std::move(file)) {}

TextInputStream::~TextInputStream() = default;

std::string TextInputStream::ReadLine() {
    QByteArray line = file_->file.readLine();
    if (line.endsWith('\n')) {
        line.chop(1);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
    }
    return line.toStdString();
}

bool TextInputStream::EndOfFile() const {
    return file_->file.atEnd();
}

void TextInputStream::Close() {
    file_->file.close();
}

} // namespace platform

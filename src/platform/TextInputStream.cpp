#include "platform/TextInputStream.h"

#include "platform/IOException.h"

#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

struct TextInputStream::File {
    QFile file;
};

namespace {

[[noreturn]] void raiseCannotOpen(const std::string& why) {
    throw IOException("The file could not be opened for reading: " + why);
}

// Only a regular file, reached directly or through links, is a file to read. Anything else is
// never opened (opening a device can set it going); a file that is swapped for something else
// between the look and the opening is caught on the opened descriptor. Opening never waits (a
// FIFO with no writer would block for good) and the descriptor stays out of the programs that
// this one starts.
int openRegularFile(const FolderItem& file) {
    const char* path = file.NativePath().c_str();
    struct stat status {};
    if (::stat(path, &status) != 0) {
        raiseCannotOpen(std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        raiseCannotOpen("not a regular file");
    }
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        raiseCannotOpen(std::strerror(errno));
    }
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        raiseCannotOpen("not a regular file");
    }
    return descriptor;
}

} // namespace

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem& file) {
    const int descriptor = openRegularFile(file);
    auto opened = std::make_unique<File>();
    if (!opened->file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        raiseCannotOpen(opened->file.errorString().toStdString());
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

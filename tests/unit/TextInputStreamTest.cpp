#include "platform/TextInputStream.h"

#include "platform/FolderItem.h"
#include "platform/IOException.h"
#include "support/TemporaryFolder.h"

#include <array>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The descriptor that this process holds open on the file, if any.
std::optional<int> descriptorOn(const std::filesystem::path& file) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == file) {
            return std::stoi(entry.path().filename().string());
        }
    }
    return std::nullopt;
}

// A script that the program runs while it reads its preferences must not inherit the file.
TEST(TextInputStreamTest, TheOpenFileStaysOutOfStartedPrograms) {
    const TemporaryFolder folder;
    const auto path = std::filesystem::canonical(folder.path()) / "settings";
    std::ofstream(path) << "A = 1\n";
    const auto stream = platform::TextInputStream::Open(platform::FolderItem(path));
    const std::optional<int> descriptor = descriptorOn(path);
    ASSERT_TRUE(descriptor.has_value());
    EXPECT_NE(::fcntl(*descriptor, F_GETFD) & FD_CLOEXEC, 0);
    EXPECT_EQ(stream->ReadLine(), "A = 1");
    EXPECT_TRUE(stream->EndOfFile());
}

// Opening a thing may set it going (a device, the writer waiting at a FIFO): what is no regular
// file, reached directly or through a link, is refused without being opened.
TEST(TextInputStreamTest, NeverOpensWhatIsNoRegularFile) {
    const TemporaryFolder folder;
    const auto fifo = folder.path() / "pipe";
    const auto link = folder.path() / "settings";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(fifo, link);
    const int opens = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(opens, 0);
    ASSERT_GE(::inotify_add_watch(opens, fifo.c_str(), IN_OPEN), 0);
    for (const auto& path : {fifo, link}) {
        EXPECT_THROW(platform::TextInputStream::Open(platform::FolderItem(path)),
                     platform::IOException)
            << path;
    }
    std::array<char, 4096> events{};
    EXPECT_LT(::read(opens, events.data(), events.size()), 0) << "the FIFO was opened";
    ::close(opens);
}

} // namespace

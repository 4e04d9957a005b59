#include "platform/TextInputStream.h"

#include "platform/FolderItem.h"
#include "support/TemporaryFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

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

} // namespace

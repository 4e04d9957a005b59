/*
 * Checks that TextOutputStream puts the new text in place of the old file only at Close, and that
 * it rewrites the file in place when the folder allows no new entry. The fixture seeds "settings"
 * with "old" in a fresh TemporaryFolder. contents() reads the file back, and entries() counts the
 * folder's entries, so a count of 1 shows no temporary file was left behind. ReadOnlyFolderTest
 * limits the folder to owner read and search, and its destructor gives back full owner rights
 * before folder_ is removed. FilePermissionsEnforced is held over the span in which permission
 * checks must apply.
 */
#include "platform/TextOutputStream.h"

#include "platform/FolderItem.h"
#include "platform/IOException.h"
#include "support/FilePermissionsEnforced.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

class TextOutputStreamTest : public ::testing::Test {
protected:
    TextOutputStreamTest() : file_(folder_.path() / "settings") {
        std::ofstream(file_.NativePath()) << "old\n";
    }

    std::string contents() const {
        std::ifstream in(file_.NativePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts every entry directly in the folder, temporary ones included, without descending.
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(folder_.path()),
                          std::filesystem::directory_iterator()));
    }

    TemporaryFolder folder_;
    platform::FolderItem file_;
};

TEST_F(TextOutputStreamTest, TheNewTextReplacesTheOldOnlyAtClose) {
    auto stream = platform::TextOutputStream::Create(file_);
    stream->WriteLine("first");
    stream->WriteLine("second");
    stream->Flush();
    // Flush does not make the new text visible; the old content stays until Close.
    EXPECT_EQ(contents(), "old\n");
    stream->Close();
    EXPECT_EQ(contents(), "first\nsecond\n");
    // A single entry shows the new file took the old one's place rather than being left beside it.
    EXPECT_EQ(entries(), 1U);
}

TEST_F(TextOutputStreamTest, AStreamThatIsNeverClosedLeavesTheOldFile) {
    {
        auto stream = platform::TextOutputStream::Create(file_);
        stream->WriteLine("half");
    }
    EXPECT_EQ(contents(), "old\n");
    EXPECT_EQ(entries(), 1U);
}

TEST_F(TextOutputStreamTest, AFileThatCannotBePutInPlaceRaisesAndLeavesWhatWasThere) {
    auto stream = platform::TextOutputStream::Create(file_);
    stream->WriteLine("new");
    // Something else takes the file's place meanwhile.
    std::filesystem::remove(file_.NativePath());
    std::filesystem::create_directory(file_.NativePath());
    std::ofstream(file_.NativePath() / "inside") << "kept";
    // Close cannot put the file over a folder that holds something, so it throws and leaves the
    // folder and its file as they were.
    EXPECT_THROW(stream->Close(), platform::IOException);
    EXPECT_TRUE(std::filesystem::is_regular_file(file_.NativePath() / "inside"));
    EXPECT_EQ(entries(), 1U) << "no temporary file is left behind";
}

// A folder that lets nobody add an entry, holding a file that its owner may write: the file is
// rewritten where it is, since no temporary file can be made beside it.
class ReadOnlyFolderTest : public TextOutputStreamTest {
protected:
    ReadOnlyFolderTest() {
        std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
    }
    ~ReadOnlyFolderTest() override {
        std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_all);
    }

    static ino_t inodeOf(const std::filesystem::path& path) {
        // Zero-initialized; the function returns 0 when stat fails.
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
    }
};

TEST_F(ReadOnlyFolderTest, AWritableFileIsRewrittenInPlace) {
    const ino_t before = inodeOf(file_.NativePath());
    {
        // Scoped so that permission checks apply only while the stream is made, written and
        // closed.
        const FilePermissionsEnforced asAUser;
        auto stream = platform::TextOutputStream::Create(file_);
        stream->WriteLine("new");
        stream->Flush();
        stream->Close();
    }
    EXPECT_EQ(contents(), "new\n");
    // The same inode shows the file was rewritten where it is and not replaced by another file.
    EXPECT_EQ(inodeOf(file_.NativePath()), before);
    EXPECT_EQ(entries(), 1U);
}

TEST_F(ReadOnlyFolderTest, NothingElseCanBeWrittenThere) {
    // The folder is opened up only long enough to make the FIFO, then made read-only again before
    // the checks.
    std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_all);
    ASSERT_EQ(::mkfifo((folder_.path() / "pipe").c_str(), 0600), 0);
    std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec);
    const FilePermissionsEnforced asAUser;
    // Neither a new file nor the existing FIFO may be written in a folder that allows no new
    // entry, and the FIFO must stay as it is.
    for (const char* name : {"new file", "pipe"}) {
        EXPECT_THROW(
            platform::TextOutputStream::Create(platform::FolderItem(folder_.path() / name)),
            platform::IOException)
            << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "new file"));
    EXPECT_TRUE(std::filesystem::is_fifo(folder_.path() / "pipe"));
}

} // namespace

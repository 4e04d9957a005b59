#include "platform/TextOutputStream.h"

#include "platform/FolderItem.h"
#include "platform/IOException.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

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
    EXPECT_EQ(contents(), "old\n");
    stream->Close();
    EXPECT_EQ(contents(), "first\nsecond\n");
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
    EXPECT_THROW(stream->Close(), platform::IOException);
    EXPECT_TRUE(std::filesystem::is_regular_file(file_.NativePath() / "inside"));
    EXPECT_EQ(entries(), 1U) << "no temporary file is left behind";
}

} // namespace

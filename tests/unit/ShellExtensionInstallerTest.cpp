/*
 * Tests ShellExtensionInstaller, which copies the extension variant suited to a shell version from
 * a resource bundle into the user's data home. The fixture writes variants 43 and 45 with
 * distinguishable contents and points XDG_DATA_HOME at a folder that does not exist yet. install
 * builds an installer from the bundle path and the identifier and returns Install's result. Tests
 * then inspect the installed folder's files, permissions, timestamps and metadata.
 */
#include "platform/freedesktop/ShellExtensionInstaller.h"

#include "support/TemporaryFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kUuid = "odometer@example.org";

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::string readFile(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// A bundle with two variants, and a data home of the test's own (XDG_DATA_HOME) that does not
// exist yet.
class ShellExtensionInstallerTest : public ::testing::Test {
protected:
    ShellExtensionInstallerTest() {
        for (const char* version : {"43", "45"}) {
            const fs::path variant = resources_.path() / "gnome-shell-extension" / version;
            writeFile(variant / "metadata.json", std::string("metadata ") + version);
            writeFile(variant / "extension.js", std::string("code ") + version);
        }
        // Any previous value is kept so the destructor can put it back; without one, the variable
        // is unset afterwards.
        if (const char* previous = std::getenv("XDG_DATA_HOME")) {
            previousDataHome_ = previous;
        }
        setenv("XDG_DATA_HOME", dataHome().c_str(), 1);
    }
    ~ShellExtensionInstallerTest() override {
        if (previousDataHome_) {
            setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }

    fs::path dataHome() const { return home_.path() / "data"; }
    // The copy is expected under gnome-shell/extensions in the data home, in a folder named by the
    // identifier.
    fs::path installed() const { return dataHome() / "gnome-shell" / "extensions" / kUuid; }
    bool install(int shellVersion) const {
        return platform::ShellExtensionInstaller(QString::fromStdString(resources_.path()),
                                                 QString::fromStdString(kUuid))
            .Install(shellVersion);
    }

    TemporaryFolder resources_;
    TemporaryFolder home_;
    std::optional<std::string> previousDataHome_;
};

TEST_F(ShellExtensionInstallerTest, CopiesTheShellsVariantIntoPrivateFolders) {
    // Shell 44 has no variant of its own, so 43, the newest not above it, is copied.
    ASSERT_TRUE(install(44));
    EXPECT_EQ(readFile(installed() / "metadata.json"), "metadata 43");
    EXPECT_EQ(readFile(installed() / "extension.js"), "code 43");
    for (const fs::path& folder : {dataHome(), dataHome() / "gnome-shell", installed()}) {
        // The mode is masked with perms::all to ignore special bits, and each created folder must
        // be owner-only, 0700.
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all)
            << folder;
    }
    // Only the installed folder may sit in extensions, with nothing left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(installed().parent_path()), {}), 1)
        << "something was left beside it";
}

TEST_F(ShellExtensionInstallerTest, ReplacesAnotherCopyButLeavesItsOwnVariantAlone) {
    writeFile(installed() / "extension.js", "an older program's code");
    writeFile(installed() / "stale.js", "left from before");
    // Shell 46 takes variant 45. Differing files are overwritten, and files that the variant lacks
    // are removed.
    ASSERT_TRUE(install(46));
    EXPECT_EQ(readFile(installed() / "extension.js"), "code 45");
    EXPECT_FALSE(fs::exists(installed() / "stale.js"));

    const auto written = fs::last_write_time(installed() / "extension.js");
    // Back-dating the file by an hour shows whether the next install rewrites it: an identical
    // copy must be left untouched.
    fs::last_write_time(installed() / "extension.js", written - std::chrono::hours(1));
    ASSERT_TRUE(install(46));
    EXPECT_EQ(fs::last_write_time(installed() / "extension.js"), written - std::chrono::hours(1));
}

// A developer's link to their own copy goes; what it led to stays as it was.
TEST_F(ShellExtensionInstallerTest, ReplacesALinkWithoutTouchingWhereItLeads) {
    const fs::path ownCopy = home_.path() / "work" / "extension";
    writeFile(ownCopy / "extension.js", "my changes");
    fs::create_directories(installed().parent_path());
    fs::create_directory_symlink(ownCopy, installed());
    // The link is replaced by a real folder, and the folder it pointed to keeps its file.
    ASSERT_TRUE(install(43));
    EXPECT_FALSE(fs::is_symlink(installed()));
    EXPECT_EQ(readFile(installed() / "extension.js"), "code 43");
    EXPECT_EQ(readFile(ownCopy / "extension.js"), "my changes");
}

// A shell newer than the variant's own list loads the copy all the same; one that the list
// names gets the variant's metadata as it stands.
TEST_F(ShellExtensionInstallerTest, TheInstalledCopyListsTheRunningShell) {
    writeFile(resources_.path() / "gnome-shell-extension" / "45" / "metadata.json",
              R"({"uuid": "odometer@example.org", "shell-version": ["45", "46"]})");
    // Shell 51 takes variant 45, whose list stops at 46, so 51 is appended while the other keys
    // stay.
    ASSERT_TRUE(install(51));
    const QJsonObject metadata =
        QJsonDocument::fromJson(QByteArray::fromStdString(readFile(installed() / "metadata.json")))
            .object();
    EXPECT_EQ(metadata.value("uuid").toString(), "odometer@example.org");
    EXPECT_EQ(metadata.value("shell-version").toArray(), QJsonArray({"45", "46", "51"}));

    // After the shell's upgrade the copy is made again; back on a listed shell, as it was.
    ASSERT_TRUE(install(52));
    // The list is rebuilt from the variant, so 51 is gone and 52 is added.
    EXPECT_EQ(
        QJsonDocument::fromJson(QByteArray::fromStdString(readFile(installed() / "metadata.json")))
            .object()
            .value("shell-version")
            .toArray(),
        QJsonArray({"45", "46", "52"}));
    // On the listed shell 46 the metadata is copied byte for byte, with nothing added and no
    // reformatting.
    ASSERT_TRUE(install(46));
    EXPECT_EQ(readFile(installed() / "metadata.json"),
              R"({"uuid": "odometer@example.org", "shell-version": ["45", "46"]})");
}

TEST_F(ShellExtensionInstallerTest, AShellOlderThanEveryVariantGetsNothing) {
    // With no variant at or below 42, the install fails and creates nothing.
    EXPECT_FALSE(install(42));
    EXPECT_FALSE(fs::exists(installed()));
}

} // namespace

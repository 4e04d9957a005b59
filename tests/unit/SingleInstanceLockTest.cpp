/*
 * Checks that SingleInstanceLock lets one holder have a lock file at a time, and that it reports
 * an unusable path as a Problem rather than as another holder. It also checks that LockFileFor
 * picks where the lock file lies from the environment. Each fixture gets its own TemporaryFolder,
 * so lock files and folders never carry over between tests. In LockFileTest, ScopedVariable sets
 * HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR for one case and puts back the earlier values in its
 * destructor. The LockPlace table drives every LockFileTest case, pairing an executable path and
 * environment with the expected file name and folder.
 */
#include "platform/freedesktop/SingleInstanceLock.h"

#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

using platform::SingleInstanceLock;

// Sets an environment variable, or removes it, until the test ends.
class ScopedVariable {
public:
    // The earlier value is recorded before it is overwritten. A variable that was unset leaves
    // previous_ empty, so the destructor unsets it again rather than setting it to an empty
    // string.
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* previous = std::getenv(name)) {
            previous_ = previous;
        }
        set(value);
    }
    ~ScopedVariable() { set(previous_); }
    // Copying is deleted because each copy would restore the variable in its destructor, and the
    // later restore could undo the earlier one.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const std::optional<std::string>& value) const {
        if (value) {
            // The final 1 makes setenv overwrite a value that is already set.
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> previous_;
};

class SingleInstanceLockTest : public ::testing::Test {
protected:
    TemporaryFolder folder_;
    // Declared after folder_ so that it is initialized from the folder's path, since members
    // initialize in declaration order.
    const std::filesystem::path lockFile_ = folder_.path() / "PointerOdometer.lock";
};

TEST_F(SingleInstanceLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    // Held in an optional so that reset() can release the first lock partway through, before the
    // next holder is made.
    std::optional<SingleInstanceLock> first(std::in_place, lockFile_);
    EXPECT_FALSE(first->HeldElsewhere());
    EXPECT_EQ(first->Problem(), "");
    {
        // A second holder in the same process is refused, and the refusal is not a Problem, so
        // Problem stays empty.
        const SingleInstanceLock second(lockFile_);
        EXPECT_TRUE(second.HeldElsewhere());
        EXPECT_EQ(second.Problem(), "");
    }
    first.reset();
    const SingleInstanceLock next(lockFile_);
    EXPECT_FALSE(next.HeldElsewhere());
}

// A script that the program started may outlive it; it must not keep the next launch out.
TEST_F(SingleInstanceLockTest, AProcessThatItStartsDoesNotKeepIt) {
    std::optional<SingleInstanceLock> lock(std::in_place, lockFile_);
    // The shell's trailing & leaves a child running after system() returns, with its standard
    // streams sent to /dev/null. Only a descriptor it inherited could then still hold the lock
    // once reset releases it.
    ASSERT_EQ(std::system("sleep 3 </dev/null >/dev/null 2>&1 &"), 0);
    lock.reset();
    const SingleInstanceLock next(lockFile_);
    EXPECT_FALSE(next.HeldElsewhere());
}

// Whatever stands at the path, the program runs on without the lock rather than hang or stop:
// a FIFO would block an ordinary open for good.
TEST_F(SingleInstanceLockTest, APathThatCannotHoldTheLockIsAProblemNotAnotherInstance) {
    struct ProblemCase {
        const char* name;
        std::filesystem::path path;
    };
    const std::filesystem::path fifo = folder_.path() / "fifo.lock";
    // The FIFO is created with mode 0600, and the test itself never opens it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path folder = folder_.path() / "folder.lock";
    std::filesystem::create_directory(folder);
    for (const ProblemCase& c :
         {ProblemCase{"missing folder", folder_.path() / "missing" / "x.lock"},
          ProblemCase{"FIFO", fifo}, ProblemCase{"folder", folder}}) {
        const SingleInstanceLock lock(c.path);
        EXPECT_FALSE(lock.HeldElsewhere()) << c.name;
        // Each problem text must contain the path, so a reader can tell which lock file failed.
        EXPECT_NE(lock.Problem().find(c.path.string()), std::string::npos)
            << c.name << ": " << lock.Problem();
    }
    // The lock does not create a missing parent folder for its file.
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "missing"));

    // With no path at all there is neither another holder nor a Problem.
    const SingleInstanceLock none(std::nullopt);
    EXPECT_FALSE(none.HeldElsewhere());
    EXPECT_EQ(none.Problem(), "");
}

struct LockPlace {
    const char* name;
    const char* executable;
    std::optional<std::string> runtimeFolder; // "<tmp>" stands for the test's folder
    bool configurationFolderExists;
    std::optional<std::string> expected; // relative to the runtime or configuration folder
    // Chooses the runtime folder rather than the configuration folder as the base for expected; it
    // is ignored when expected is empty.
    bool inRuntimeFolder;

    // Lets gtest name a failing case by its name instead of printing the struct's bytes.
    friend void PrintTo(const LockPlace& place, std::ostream* out) { *out << place.name; }
};

class LockFileTest : public ::testing::TestWithParam<LockPlace> {};

// Named after the application, in the session's runtime folder, else beside the preferences.
TEST_P(LockFileTest, LiesWhereTheSessionOrThePreferencesAre) {
    const LockPlace place = GetParam();
    TemporaryFolder runtimeFolder;
    TemporaryFolder home;
    const ScopedVariable homeVariable("HOME", home.path().string());
    // Unset so that the configuration folder can only be HOME/.config, which is the folder the
    // case checks.
    const ScopedVariable configHome("XDG_CONFIG_HOME", std::nullopt);
    const std::filesystem::path configurationFolder = home.path() / ".config";
    if (place.configurationFolderExists) {
        std::filesystem::create_directory(configurationFolder);
    }
    std::optional<std::string> runtimeValue = place.runtimeFolder;
    // The placeholder is replaced by an absolute folder that exists only for this case.
    if (runtimeValue == "<tmp>") {
        runtimeValue = runtimeFolder.path().string();
    }
    const ScopedVariable runtime("XDG_RUNTIME_DIR", runtimeValue);

    const auto lockFile = SingleInstanceLock::LockFileFor(place.executable);
    if (!place.expected) {
        EXPECT_EQ(lockFile, std::nullopt);
    } else {
        const std::filesystem::path folder =
            place.inRuntimeFolder ? runtimeFolder.path() : configurationFolder;
        EXPECT_EQ(lockFile, folder / *place.expected);
    }
    // A missing configuration folder is made, as the XDG rules ask, only when the lock goes
    // there.
    const bool made = !place.configurationFolderExists && place.expected && !place.inRuntimeFolder;
    EXPECT_EQ(std::filesystem::exists(configurationFolder),
              place.configurationFolderExists || made);
    if (made) {
        // Only the permission bits are compared, masked by perms::all, so a folder that was made
        // must be exactly owner read, write and search, with nothing for others.
        EXPECT_EQ(std::filesystem::status(configurationFolder).permissions() &
                      std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
    }
}

// The expected lock name drops one ".app" from this folder name and adds ".lock", giving "Pointer
// Odometer.app.lock".
constexpr const char* kBundled = "/opt/Pointer Odometer.app.app/Contents/MacOS/PointerOdometer";

// A relative runtime folder counts as none, so the lock goes beside the preferences. An executable
// at /PointerOdometer gets no lock file at all. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Places, LockFileTest,
    ::testing::Values(
        LockPlace{"RuntimeFolder", kBundled, "<tmp>", true, "Pointer Odometer.app.lock", true},
        LockPlace{"RelativeRuntimeFolderIsIgnored", kBundled, "run", true,
                  "Pointer Odometer.app.lock", false},
        LockPlace{"NoRuntimeFolder", kBundled, std::nullopt, true, "Pointer Odometer.app.lock",
                  false},
        LockPlace{"RuntimeFolderWithoutConfigurationFolder", kBundled, "<tmp>", false,
                  "Pointer Odometer.app.lock", true},
        LockPlace{"NoFolderYet", kBundled, std::nullopt, false, "Pointer Odometer.app.lock", false},
        LockPlace{"NoBundle", "/PointerOdometer", "<tmp>", true, std::nullopt, true}),
    [](const auto& place) { return std::string(place.param.name); });

} // namespace

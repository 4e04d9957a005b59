#include "platform/qt/SingleInstanceLock.h"

#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using platform::SingleInstanceLock;

// Sets an environment variable, or removes it, until the test ends.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* previous = std::getenv(name)) {
            previous_ = previous;
        }
        set(value);
    }
    ~ScopedVariable() { set(previous_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const std::optional<std::string>& value) const {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

    const char* name_;
    std::optional<std::string> previous_;
};

class SingleInstanceLockTest : public ::testing::Test {
protected:
    TemporaryFolder folder_;
    const std::filesystem::path lockFile_ = folder_.path() / "PointerOdometer.lock";
};

TEST_F(SingleInstanceLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    std::optional<SingleInstanceLock> first(std::in_place, lockFile_);
    EXPECT_FALSE(first->HeldElsewhere());
    EXPECT_EQ(first->Problem(), "");
    {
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
    ASSERT_EQ(std::system("sleep 3 </dev/null >/dev/null 2>&1 &"), 0);
    lock.reset();
    const SingleInstanceLock next(lockFile_);
    EXPECT_FALSE(next.HeldElsewhere());
}

TEST_F(SingleInstanceLockTest, ALockFileThatCannotBeMadeIsAProblemNotAnotherInstance) {
    const std::filesystem::path missing = folder_.path() / "missing" / "PointerOdometer.lock";
    const SingleInstanceLock lock(missing);
    EXPECT_FALSE(lock.HeldElsewhere());
    EXPECT_NE(lock.Problem().find(missing.string()), std::string::npos) << lock.Problem();
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));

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
    bool inRuntimeFolder;

    friend void PrintTo(const LockPlace& place, std::ostream* out) { *out << place.name; }
};

class LockFileTest : public ::testing::TestWithParam<LockPlace> {};

// Named after the application, in the session's runtime folder, else beside the preferences.
TEST_P(LockFileTest, LiesWhereTheSessionOrThePreferencesAre) {
    const LockPlace place = GetParam();
    TemporaryFolder runtimeFolder;
    TemporaryFolder home;
    const ScopedVariable homeVariable("HOME", home.path().string());
    const ScopedVariable configHome("XDG_CONFIG_HOME", std::nullopt);
    const std::filesystem::path configurationFolder = home.path() / ".config";
    if (place.configurationFolderExists) {
        std::filesystem::create_directory(configurationFolder);
    }
    std::optional<std::string> runtimeValue = place.runtimeFolder;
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
    // Finding the place creates nothing.
    EXPECT_EQ(std::filesystem::exists(configurationFolder), place.configurationFolderExists);
}

constexpr const char* kBundled = "/opt/Pointer Odometer.app.app/Contents/MacOS/PointerOdometer";

INSTANTIATE_TEST_SUITE_P(
    Places, LockFileTest,
    ::testing::Values(
        LockPlace{"RuntimeFolder", kBundled, "<tmp>", true, "Pointer Odometer.app.lock", true},
        LockPlace{"RelativeRuntimeFolderIsIgnored", kBundled, "run", true,
                  "Pointer Odometer.app.lock", false},
        LockPlace{"NoRuntimeFolder", kBundled, std::nullopt, true, "Pointer Odometer.app.lock",
                  false},
        LockPlace{"NoFolderAtAll", kBundled, std::nullopt, false, std::nullopt, false},
        LockPlace{"NoBundle", "/PointerOdometer", "<tmp>", true, std::nullopt, true}),
    [](const auto& place) { return std::string(place.param.name); });

} // namespace

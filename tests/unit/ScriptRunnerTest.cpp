/*
 * Tests RunScriptFile, which runs an executable file with a list of parameters and a time limit
 * and returns what the file printed to standard output. Each test writes small /bin/sh scripts
 * into a temporary folder. Failing to start, exiting with a nonzero status and running past the
 * limit must all throw RuntimeException.
 */
#include "platform/freedesktop/ScriptRunner.h"

#include "platform/RuntimeException.h"
#include "support/TemporaryFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The limit is far above what these scripts need, so only the hanging script ever reaches a limit.
constexpr std::chrono::milliseconds kGenerousLimit = 10s;

// Scripts written into a folder of the test's own.
class ScriptRunnerTest : public ::testing::Test {
protected:
    std::string script(const std::string& name, const std::string& body, bool executable = true) {
        const std::filesystem::path path = folder_.path() / name;
        // Every script gets a /bin/sh interpreter line before its body.
        std::ofstream(path) << "#!/bin/sh\n" << body;
        if (executable) {
            // Execute permission is added for the owner only when asked, which lets one case check
            // a script that cannot run.
            std::filesystem::permissions(path, std::filesystem::perms::owner_exec,
                                         std::filesystem::perm_options::add);
        }
        return path.string();
    }

    TemporaryFolder folder_;
};

TEST_F(ScriptRunnerTest, GivesWhatTheScriptPrinted) {
    const std::string path = script("list.scpt", "printf '/opt/A.app\\n/opt/B C.app\\n'\n");
    EXPECT_EQ(platform::RunScriptFile(path, {}, kGenerousLimit), "/opt/A.app\n/opt/B C.app\n");
}

TEST_F(ScriptRunnerTest, EachParameterArrivesAsOneUnalteredArgument) {
    const std::string path =
        script("echo args.scpt", "printf '%s' \"$#\"\nfor a in \"$@\"; do printf '<%s>' \"$a\"; "
                                 "done\n");
    const std::vector<std::string> parameters{
        "/opt/My Apps/PointerOdometer.app",
        "it's \"quoted\"",
        "$HOME",
        "`id`",
        "a; echo injected",
        "*",
        "",
        "two\nlines",
        "  padded \t",
        "Café ☕",
        "-n",
    };
    // The script prints the argument count and then each argument in angle brackets. Any parameter
    // that is added, lost, split, expanded or altered changes the text; eleven parameters give a
    // leading 11.
    std::string expected = std::to_string(parameters.size());
    for (const std::string& parameter : parameters) {
        expected += "<" + parameter + ">";
    }
    EXPECT_EQ(platform::RunScriptFile(path, parameters, kGenerousLimit), expected);
}

TEST_F(ScriptRunnerTest, AScriptThatCannotRunOrFailsRaises) {
    struct FailureCase {
        const char* what;
        std::string path;
        const char* saidOnError; // part of the exception's message
    };
    // A missing file and one without execute permission must be named in the message. A failing
    // script's standard error must appear there too.
    const std::vector<FailureCase> cases{
        {"missing", (folder_.path() / "missing.scpt").string(), "missing.scpt"},
        {"not executable", script("plain.scpt", "echo hello\n", false), "plain.scpt"},
        {"exit 3", script("failing.scpt", "echo partial\necho 'no login items here' >&2\nexit 3\n"),
         "no login items here"},
    };
    for (const FailureCase& c : cases) {
        try {
            platform::RunScriptFile(c.path, {}, kGenerousLimit);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const platform::RuntimeException& error) {
            EXPECT_NE(error.Message().find(c.saidOnError), std::string::npos)
                << c.what << ": " << error.Message();
        }
    }
}

// The script hangs in a program that it started: both go.
TEST_F(ScriptRunnerTest, AScriptRunningPastTheLimitIsStoppedPromptlyWithWhatItStarted) {
    const std::filesystem::path childFile = folder_.path() / "child";
    // The script starts sleep in the background, writes its process id to the file named by its
    // first argument, and waits.
    const std::string path = script("hangs.scpt", "sleep 5 &\necho $! > \"$1\"\nwait\n");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(platform::RunScriptFile(path, {childFile.string()}, 300ms),
                 platform::RuntimeException);
    // The limit is 300 ms and 2 s are allowed, so the runner must not wait out the 5 s sleep.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);

    pid_t child = 0;
    std::ifstream(childFile) >> child;
    ASSERT_GT(child, 0);
    // Killed, it is gone once its parent's end has let it be reaped, or it is a zombie at most.
    std::string state;
    // The file is read up to 100 times, 10 ms apart. The third field of the stat file is the
    // process state, and a failed read means the process no longer exists.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::ifstream status("/proc/" + std::to_string(child) + "/stat");
        std::string ignored;
        state.clear();
        if (!(status >> ignored >> ignored >> state) || state == "Z") {
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(state.empty() || state == "Z") << "the child still runs: " << state;
}

} // namespace

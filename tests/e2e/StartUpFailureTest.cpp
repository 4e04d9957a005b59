#include "e2e/support/ProgramSession.h"
#include "e2e/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

using namespace std::chrono_literals;

namespace {

struct StartUpFailure {
    const char* name;
    const char* argument;
    const char* report; // the line on stderr
    bool withoutDisplay = false;

    friend void PrintTo(const StartUpFailure& failure, std::ostream* out) { *out << failure.name; }
};

class StartUpFailureTest : public ::testing::TestWithParam<StartUpFailure> {
protected:
    e2e::ProgramSession session{{.sessionBus = false}};
};

// Started from a terminal or a service manager, a program that cannot start says why in one
// line and ends with 1, never with an abort and a core dump. A login item may start it before
// the display is there. What fails once the program runs is no start-up failure.
TEST_P(StartUpFailureTest, EndsWithOneLineAndExitCodeOne) {
    if (GetParam().withoutDisplay) {
        session.environment().unset(QStringLiteral("DISPLAY"));
    }
    const auto program = session.launch(QStringLiteral(FAILING_START_EXECUTABLE),
                                        {QString::fromUtf8(GetParam().argument)});
    EXPECT_EQ(program->waitForExit(10s), e2e::ProgramExit::exitedWith(1));
    EXPECT_EQ(program->standardError().toStdString(), std::string(GetParam().report) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StartUpFailureTest,
    ::testing::Values(
        StartUpFailure{"AnExceptionOfUnknownType", "unknown-exception", "Start-up failed: int"},
        StartUpFailure{"AStandardException", "standard-exception",
                       "Start-up failed: std::logic_error: No application today"},
        StartUpFailure{"NoFileDescriptorForTheSignalPipe", "no-file-descriptors",
                       "Start-up failed: std::runtime_error: The signal pipe could "
                       "not be created."},
        StartUpFailure{"NoDisplay", "none", "Start-up failed: could not connect to display", true},
        StartUpFailure{"AnExceptionOnceTheLoopHasEnded", "exception-after-the-loop",
                       "Failed after start-up: std::runtime_error: Nothing left to "
                       "end"}),
    [](const auto& failure) { return std::string(failure.param.name); });

} // namespace

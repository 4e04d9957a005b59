#include "e2e/support/ProgramSession.h"
#include "e2e/support/ScreenCapture.h"
#include "e2e/support/TestArtifacts.h"

#include <csignal>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The message box is titled with the application's name, which is the executable's.
const QString kReportBoxName = QStringLiteral("^FaultyOdometer$");

class UnhandledExceptionBoxTest : public ::testing::Test {
protected:
    e2e::ProgramSession session{{.sessionBus = false}};
};

// An exception from a sampling step is reported in a message box; once the person dismisses
// it the program goes on sampling, and still quits cleanly.
TEST_F(UnhandledExceptionBoxTest, ReportsTheExceptionAndKeepsRunningOnceDismissed) {
    const auto program = session.launch(QStringLiteral(FAULTY_ODOMETER_EXECUTABLE));
    e2e::Xdotool& xdotool = session.xdotool();

    const std::optional<e2e::WindowId> box = xdotool.waitForVisibleWindow(kReportBoxName, 5s);
    ASSERT_TRUE(box.has_value()) << "no report box\n" << program->standardError().toStdString();
    e2e::captureScreen(session.display(), e2e::testArtifactPath(QStringLiteral(E2E_ARTIFACT_DIR),
                                                                QStringLiteral(".png")));

    xdotool.pressKeyIn(*box, QStringLiteral("Return"));
    ASSERT_TRUE(xdotool.waitUntilNoVisibleWindow(kReportBoxName, 2s)) << "the box stayed open";

    // A second of sampling after the failure: neither an exit nor another report.
    EXPECT_EQ(program->waitForExit(1s), std::nullopt) << program->standardError().toStdString();
    EXPECT_EQ(xdotool.findVisibleWindow(kReportBoxName), std::nullopt) << "another report came up";

    program->sendSignal(SIGTERM);
    EXPECT_EQ(program->waitForExit(2s), e2e::ProgramExit::exitedWith(0))
        << program->standardError().toStdString();
}

} // namespace

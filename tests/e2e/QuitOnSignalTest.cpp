#include "e2e/support/ProgramSession.h"
#include "e2e/support/QtPrinters.h"

#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

struct QuitSignal {
    int number;
    const char* name;
};

class QuitOnSignalTest : public ::testing::TestWithParam<QuitSignal> {
protected:
    e2e::ProgramSession session{{.sessionBus = false}};
};

// The program runs in the background with no window; the session's end (SIGHUP), a service
// manager or Ctrl+C in a terminal stops it with a signal, and it must then shut down cleanly.
TEST_P(QuitOnSignalTest, ExitsWithCodeZeroWhileThePointerMoves) {
    const QuitSignal signal = GetParam();
    const QString executable = e2e::builtProgram();
    const auto program = session.launch(executable);
    ASSERT_TRUE(program->waitUntilHandlesSignal(signal.number, 10s))
        << "no handler for " << signal.name << "\n"
        << program->standardError().toStdString();

    // About a second of sampling with the pointer on the move.
    const QSize screen = session.screenSize();
    QPoint pointer;
    for (int i = 1; i <= 5; ++i) {
        pointer = {screen.width() * i / 6, screen.height() * (6 - i) / 7};
        session.xdotool().movePointer(pointer.x(), pointer.y());
        std::this_thread::sleep_for(200ms);
    }
    ASSERT_EQ(session.xdotool().pointerPosition(), pointer) << "the pointer did not move";
    ASSERT_TRUE(program->isRunning()) << program->standardError().toStdString();
    // Sampling went without a failure: no report box (titled with the program's name) came up.
    EXPECT_EQ(session.xdotool().findVisibleWindow(
                  QStringLiteral("^%1$").arg(QFileInfo(executable).fileName())),
              std::nullopt);

    program->sendSignal(signal.number);
    EXPECT_EQ(program->waitForExit(2s), e2e::ProgramExit::exitedWith(0))
        << program->standardError().toStdString();
}

std::string signalName(const ::testing::TestParamInfo<QuitSignal>& signal) {
    return signal.param.name;
}

INSTANTIATE_TEST_SUITE_P(QuitSignals, QuitOnSignalTest,
                         ::testing::Values(QuitSignal{SIGTERM, "SIGTERM"},
                                           QuitSignal{SIGINT, "SIGINT"},
                                           QuitSignal{SIGHUP, "SIGHUP"}),
                         signalName);

} // namespace

#include "e2e/support/MessageBoxText.h"
#include "e2e/support/Polling.h"
#include "e2e/support/ProgramExpectations.h"
#include "e2e/support/ProgramSession.h"
#include "e2e/support/ScreenCapture.h"
#include "e2e/support/TestArtifacts.h"
#include "support/LocalHttpServer.h"

#include <QFile>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace std::chrono_literals;

namespace {

// The program built to ask this server for its version text.
constexpr QLatin1String kExecutable(LOCAL_SITE_EXECUTABLE);
constexpr QLatin1String kBoxName("^PointerOdometer$");
// The running program is version 1.0.
constexpr const char* kNewerVersion = "PointerOdometer 1.1";

// The program, without a window manager or a session bus, asking the test's own site.
class UpdateCheckAtLaunchTest : public ::testing::Test {
protected:
    // Starts the program with the update check switched on or off in its preferences file.
    void launch(bool checkForUpdate) {
        ASSERT_TRUE(session.writePreferences(checkForUpdate ? "CHECKFORUPDATE = True\n"
                                                            : "CHECKFORUPDATE = False\n"));
        session.environment().set(QStringLiteral("LOCAL_WEBSITE_HOST"),
                                  QString::fromStdString(site.address("")));
        program = session.launch(kExecutable);
    }

    std::string programErrors() const { return program->standardError().toStdString(); }

    // Whether the running program has libcurl mapped into its memory.
    bool programHasLoadedCurl() const {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program->pid()));
        EXPECT_TRUE(maps.open(QIODevice::ReadOnly));
        return maps.readAll().contains("/libcurl");
    }

    e2e::ProgramSession session{{.sessionBus = false}};
    LocalHttpServer site;
    std::unique_ptr<e2e::ProgramUnderTest> program;
};

// With the check on, a site that names another version brings up the notice, whatever the
// reply's status; the person dismisses it and the program runs on.
TEST_F(UpdateCheckAtLaunchTest, ANewerVersionOnTheSiteBringsUpTheNotice) {
    site.setReply(LocalHttpServer::Reply::respond("404 Not Found", kNewerVersion));
    ASSERT_NO_FATAL_FAILURE(launch(true));

    ASSERT_TRUE(site.waitForRequest(5s)) << programErrors();
    const LocalHttpServer::Request request = site.requests().front();
    EXPECT_EQ(request.requestLine.substr(0, 38), "GET /pointerodometer/version.txt HTTP/");
    EXPECT_EQ(request.header("User-Agent"), "PointerOdometer");

    e2e::Xdotool& xdotool = session.xdotool();
    const std::optional<e2e::WindowId> box = xdotool.waitForVisibleWindow(kBoxName, 5s);
    ASSERT_TRUE(box.has_value()) << "no notice\n" << programErrors();
    e2e::captureScreen(session.display(), e2e::testArtifactPath(QStringLiteral(E2E_ARTIFACT_DIR),
                                                                QStringLiteral(".png")));
    const QString text = e2e::messageBoxText(xdotool, session.display(), *box).value_or("");
    EXPECT_TRUE(text.contains(QStringLiteral("Update notification\n\nA new version of "
                                             "PointerOdometer is available online.\nYou can "
                                             "download it right now from our website.")))
        << text.toStdString();

    xdotool.pressKeyIn(*box, QStringLiteral("Return"));
    ASSERT_TRUE(xdotool.waitUntilNoVisibleWindow(kBoxName, 2s)) << "the notice stayed open";
    EXPECT_EQ(program->waitForExit(500ms), std::nullopt) << programErrors();
    e2e::expectQuitsWithZeroOn(SIGTERM, *program);
}

struct QuietLaunch {
    const char* name;
    bool checkForUpdate;
    const char* reply;
    bool asks;

    friend void PrintTo(const QuietLaunch& launch, std::ostream* out) { *out << launch.name; }
};

class UpdateCheckAtLaunchQuietTest : public UpdateCheckAtLaunchTest,
                                     public ::testing::WithParamInterface<QuietLaunch> {};

// Switched off, the program does not ask and leaves the HTTP client unloaded; up to date, it
// says nothing.
TEST_P(UpdateCheckAtLaunchQuietTest, NoNotice) {
    site.setReply(LocalHttpServer::Reply::respond("200 OK", GetParam().reply));
    ASSERT_NO_FATAL_FAILURE(launch(GetParam().checkForUpdate));
    ASSERT_TRUE(program->waitUntilHandlesSignal(SIGTERM, 5s)) << programErrors();

    EXPECT_EQ(site.waitForRequest(2s), GetParam().asks);
    EXPECT_EQ(programHasLoadedCurl(), GetParam().asks);
    EXPECT_FALSE(session.xdotool().waitForVisibleWindow(kBoxName, 1s).has_value())
        << "a box came up";
    e2e::expectQuitsWithZeroOn(SIGTERM, *program);
}

INSTANTIATE_TEST_SUITE_P(
    Launches, UpdateCheckAtLaunchQuietTest,
    ::testing::Values(QuietLaunch{"SwitchedOff", false, kNewerVersion, false},
                      QuietLaunch{"UpToDate", true, "PointerOdometer 1.0", true},
                      QuietLaunch{"AnotherProgramsVersion", true, "SomethingElse 2.0", true}),
    [](const auto& launch) { return std::string(launch.param.name); });

// A person quits while the site keeps the program waiting for its reply: it ends at once.
TEST_F(UpdateCheckAtLaunchTest, QuittingWhileTheSiteHoldsTheRequestEndsAtOnce) {
    site.setReply(LocalHttpServer::Reply::silent());
    ASSERT_NO_FATAL_FAILURE(launch(true));
    ASSERT_TRUE(site.waitForRequest(5s)) << programErrors();
    ASSERT_TRUE(program->waitUntilHandlesSignal(SIGTERM, 5s));

    const auto start = std::chrono::steady_clock::now();
    program->sendSignal(SIGTERM);
    EXPECT_EQ(program->waitForExit(1s), e2e::ProgramExit::exitedWith(0)) << programErrors();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

} // namespace

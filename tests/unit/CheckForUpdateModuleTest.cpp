/*
 * Tests the update check: CheckForUpdateModule::checkForUpdate starts a thread that asks a local
 * HTTP server for a version text, and any notice it makes comes back through the main thread as a
 * message on the test desktop. Each test gets a fresh TestRuntime, a LocalHttpServer set as the
 * website host, and a new app instance with the check switched on. The preference is a static
 * shared by all tests, so the fixture destructor switches it off again. A test sets the server's
 * reply first, then runs the check and pumps the event loop until the thread registry has no
 * running thread.
 */
#include "services/CheckForUpdateModule.h"

#include "core/App.h"
#include "core/StartUp.h"
#include "platform/MainThread.h"
#include "platform/Runtime.h"
#include "platform/RuntimeException.h"
#include "platform/Thread.h"
#include "platform/ThreadRegistry.h"
#include "prefs/PreferencesModule.h"
#include "support/EventLoop.h"
#include "support/LocalHttpServer.h"
#include "support/TestRuntime.h"
#include "support/TestWebsiteHost.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr const char* kNotice = "Update notification\r\rA new version of PointerOdometer is "
                                "available online.\rYou can download it right now from our "
                                "website.";

// The program started on the fake desktop, its web site a server of the test's own.
class CheckForUpdateModuleTest : public ::testing::Test {
protected:
    explicit CheckForUpdateModuleTest(
        const std::string& executable = "/opt/PointerOdometer.app/Contents/MacOS/PointerOdometer")
        : test_(executable) {
        // Proxy variables in the environment could route the request away from the local server,
        // so they are removed before any request is made.
        for (const char* proxy : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
            unsetenv(proxy);
        }
        useWebsiteHost(server_.address(""));
        NewAppInstance();
        PreferencesModule::checkForUpdate_ = true;
    }
    // Resetting the static flag keeps later tests, which may expect the check off, from inheriting
    // it.
    ~CheckForUpdateModuleTest() override { PreferencesModule::checkForUpdate_ = false; }

    // Runs the check to its end, and what it posted to the main thread.
    void runCheckToItsEnd() {
        CheckForUpdateModule::checkForUpdate();
        // Fails the test after 5 s rather than hanging if the checking thread never ends.
        ASSERT_TRUE(runEventLoopUntil([this] { return threads().RunningCount() == 0; }, 5s));
        // The thread posts its notice to the main thread, so a thread count of zero does not yet
        // mean the message was shown; the extra 50 ms of event loop lets that posted work run.
        runEventLoopFor(50ms);
    }

    platform::ThreadRegistry& threads() { return test_.runtime().Threads(); }
    std::vector<std::string>& messages() { return test_.desktop().messages; }

    TestRuntime test_;
    LocalHttpServer server_;
};

// The running version is compared with the text after the program's name, so a 404 reply that
// names 9.9 still gives a notice, while the same version, a version without the name, or an empty
// body gives none.
TEST_F(CheckForUpdateModuleTest, ANoticeFollowsAReplyThatNamesAnotherVersionWhateverItsStatus) {
    struct Case {
        const char* status;
        const char* body;
        bool notice;
    };
    // The running version is 1.0.
    for (const Case c : {Case{"200 OK", "PointerOdometer 1.1", true},
                         Case{"404 Not Found", "PointerOdometer 9.9", true},
                         Case{"200 OK", "PointerOdometer 1.0", false}, Case{"200 OK", "1.1", false},
                         Case{"200 OK", "", false}}) {
        // Messages pile up on the one desktop across cases, so each case starts from an empty
        // list.
        messages().clear();
        server_.setReply(LocalHttpServer::Reply::respond(c.status, c.body));
        runCheckToItsEnd();
        EXPECT_EQ(messages(),
                  c.notice ? std::vector<std::string>{kNotice} : std::vector<std::string>{})
            << c.status << " " << c.body;
    }
    // Two of the five cases give a notice, and the beep count is 2, so each notice beeps once and
    // a case without a notice does not beep.
    EXPECT_EQ(test_.desktop().beeps, 2);
}

class CheckForUpdateModuleMyAppTest : public CheckForUpdateModuleTest {
protected:
    CheckForUpdateModuleMyAppTest()
        : CheckForUpdateModuleTest("/opt/My App.app/Contents/MacOS/My App") {}
};

TEST_F(CheckForUpdateModuleMyAppTest, AsksForTheNameWithoutSpacesAndSendsItAsItIs) {
    server_.setReply(LocalHttpServer::Reply::respond("200 OK", "My App 2.0"));
    runCheckToItsEnd();
    ASSERT_EQ(server_.requestCount(), 1U);
    const LocalHttpServer::Request request = server_.requests().front();
    // The 28 characters cover "GET /myapp/version.txt HTTP/", so the path is checked but the
    // protocol version is not; the name "My App" is lowercased and loses its space in the path,
    // yet goes unchanged into the User-Agent.
    EXPECT_EQ(request.requestLine.substr(0, 28), "GET /myapp/version.txt HTTP/");
    EXPECT_EQ(request.header("User-Agent"), "My App");
    ASSERT_EQ(messages().size(), 1U);
    EXPECT_NE(messages().front().find("A new version of My App is available"), std::string::npos);
}

TEST_F(CheckForUpdateModuleTest, SwitchedOffNothingIsAsked) {
    PreferencesModule::checkForUpdate_ = false;
    CheckForUpdateModule::checkForUpdate();
    EXPECT_EQ(threads().RunningCount(), 0U);
    // A false result means no request reached the server within 300 ms, and the zero running
    // threads show none was started.
    EXPECT_FALSE(server_.waitForRequest(300ms));
    EXPECT_TRUE(messages().empty());
}

TEST_F(CheckForUpdateModuleTest, ACheckReturnsAtOnceAndARefusedConnectionSaysNothing) {
    // No server listens on this port, so the connection is refused; the 2 s bound shows the check
    // ends without waiting for a timeout.
    useWebsiteHost("127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()));
    const auto start = std::chrono::steady_clock::now();
    runCheckToItsEnd();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_TRUE(messages().empty());
}

TEST_F(CheckForUpdateModuleTest, OnlyTheFirstPlaceholderOfATranslationIsReplaced) {
    // The message key is translated into a text with the placeholder twice; only the first is
    // replaced by the program's name.
    test_.desktop().translations["CheckForUpdateThread.NewVersionAvailableMessage"] =
        "%APPLICATIONNAME% / %APPLICATIONNAME%";
    server_.setReply(LocalHttpServer::Reply::respond("200 OK", "PointerOdometer 2.0"));
    runCheckToItsEnd();
    EXPECT_EQ(messages(), std::vector<std::string>{"PointerOdometer / %APPLICATIONNAME%"});
}

TEST_F(CheckForUpdateModuleTest, StoppingTheThreadsEndsAWaitAtOnceAndAHalfReplyTellsNothing) {
    // The name arrives at once, the rest of the reply would take seconds.
    server_.setReply(
        LocalHttpServer::Reply::trickle("PointerOdometer" + std::string(400, ' '), 10ms));
    CheckForUpdateModule::checkForUpdate();
    ASSERT_TRUE(server_.waitForRequest(5s));
    // The pause lets the thread receive the first part of the reply, so the stop below interrupts
    // a wait that is already under way.
    std::this_thread::sleep_for(400ms);
    const auto start = std::chrono::steady_clock::now();
    threads().StopAll();
    // Under 500 ms shows StopAll ends the wait instead of letting the rest of the reply arrive.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
    runEventLoopFor(50ms);
    EXPECT_TRUE(messages().empty());
}

TEST_F(CheckForUpdateModuleTest, ANoticeThatComesDueWhileQuittingIsDropped) {
    bool ran = false;
    // The work is posted before Quit, yet it must still be dropped once quitting has begun.
    platform::MainThread::Post([&ran] { ran = true; });
    app().Quit(0);
    runEventLoopFor(50ms);
    EXPECT_FALSE(ran);
}

// A thread whose work fails.
class FailingThread : public platform::Thread {
protected:
    // Throwing from the thread body lets the test see the exception carried over to the main
    // thread.
    void Event_Run() override { throw platform::RuntimeException("lost on a thread"); }
};

TEST_F(CheckForUpdateModuleTest, AFailureOnAThreadIsReportedOnTheMainThread) {
    std::make_shared<FailingThread>()->Run();
    // The report appears as a desktop message that contains the exception text, and it arrives
    // only through the event loop.
    ASSERT_TRUE(runEventLoopUntil([this] { return !messages().empty(); }));
    EXPECT_NE(messages().front().find("lost on a thread"), std::string::npos);
}

} // namespace

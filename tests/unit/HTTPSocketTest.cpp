#include "platform/HTTPSocket.h"

#include "platform/CurlLibrary.h"
#include "platform/Timer.h"
#include "support/LocalHttpServer.h"
#include "support/TestRuntime.h"

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using platform::HTTPSocket;

namespace {

class HTTPSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        // libcurl would send the requests to a proxy named in the environment.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
            unsetenv(name);
        }
        // The first request of a run loads the library; the times measured here are the
        // requests' own.
        ASSERT_NE(platform::CurlLibrary::Load(platform::CurlLibrary::kFileName), nullptr);
    }

    // Runs a Get and measures it. Should the Get outlast `limit`, the server is stopped so that
    // it returns and the test fails rather than hangs.
    std::string timedGet(const std::string& path, int timeoutSeconds,
                         std::chrono::seconds limit = 10s) {
        const auto start = Clock::now();
        auto result = std::async(
            std::launch::async, [&] { return socket_.Get(server_.address(path), timeoutSeconds); });
        if (result.wait_for(limit) == std::future_status::timeout) {
            ADD_FAILURE() << "Get still running after " << limit.count() << " s";
            server_.stop();
        }
        std::string body = result.get();
        elapsed_ = Clock::now() - start;
        return body;
    }

    LocalHttpServer server_;
    HTTPSocket socket_;
    Clock::duration elapsed_{};
};

TEST_F(HTTPSocketTest, SendsAPlainGetWithTheUserAgentAsSet) {
    socket_.SetRequestHeader("User-Agent", "Old Name");
    socket_.SetRequestHeader("User-Agent", "My App");
    server_.setReply(LocalHttpServer::Reply::respond("200 OK", "1.2.3"));

    EXPECT_EQ(socket_.Get(server_.address("/myapp/version.txt"), 5), "1.2.3");

    const std::vector<LocalHttpServer::Request> requests = server_.requests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_TRUE(requests[0].requestLine == "GET /myapp/version.txt HTTP/1.1" ||
                requests[0].requestLine == "GET /myapp/version.txt HTTP/1.0")
        << requests[0].requestLine;
    EXPECT_EQ(requests[0].header("user-agent"), "My App") << requests[0].headerText;
    EXPECT_EQ(requests[0].headerText.find("Old Name"), std::string::npos);
}

// Whatever the status, the reply's own body comes back, and a redirection is not followed.
TEST_F(HTTPSocketTest, ReturnsTheBodyOfAnyStatus) {
    struct Case {
        LocalHttpServer::Reply reply;
        std::string expected;
    };
    const std::vector<Case> cases{
        {LocalHttpServer::Reply::respond("404 Not Found", "no such page"), "no such page"},
        {LocalHttpServer::Reply::respond("200 OK", ""), ""},
        {LocalHttpServer::Reply::respond("302 Found", "moved",
                                         {{"Location", "http://" + server_.address("/moved")}}),
         "moved"},
    };
    for (const Case& c : cases) {
        const std::size_t before = server_.requestCount();
        server_.setReply(c.reply);
        EXPECT_EQ(socket_.Get(server_.address("/myapp/version.txt"), 5), c.expected)
            << c.reply.status;
        EXPECT_EQ(server_.requestCount(), before + 1) << c.reply.status;
    }
}

TEST_F(HTTPSocketTest, GivesUpOnASilentServerAfterTheTimeout) {
    server_.setReply(LocalHttpServer::Reply::silent());

    EXPECT_EQ(timedGet("/myapp/version.txt", 1), "");

    EXPECT_TRUE(server_.waitForRequest(0ms)) << "the request went out";
    EXPECT_GE(elapsed_, 900ms);
    EXPECT_LT(elapsed_, 3s);
}

// Each arrival starts the idle count again, so a slow reply outlasts the timeout in all.
TEST_F(HTTPSocketTest, KeepsASlowReplyThatNeverIdlesForTheTimeout) {
    server_.setReply(LocalHttpServer::Reply::trickle("abcdef", 400ms));

    EXPECT_EQ(timedGet("/myapp/version.txt", 1), "abcdef");

    EXPECT_GT(elapsed_, 2s);
}

TEST_F(HTTPSocketTest, CutsAnEndlessBodyOffAtTheLimit) {
    server_.setReply(LocalHttpServer::Reply::endless());

    EXPECT_EQ(timedGet("/myapp/version.txt", 5, 3s).size(), HTTPSocket::kMaxBodyBytes);

    EXPECT_LT(elapsed_, 2s);
}

TEST_F(HTTPSocketTest, ARefusedConnectionReturnsNothingAtOnce) {
    const std::string address =
        "127.0.0.1:" + std::to_string(LocalHttpServer::unusedPort()) + "/myapp/version.txt";
    const auto start = Clock::now();

    std::string body = "not called";
    EXPECT_NO_THROW(body = socket_.Get(address, 5));

    EXPECT_EQ(body, "");
    EXPECT_LT(Clock::now() - start, 500ms);
}

// Without a client library that it can use a request gives nothing at once, sends nothing and
// raises nothing; a library loaded only to be refused is let go.
TEST_F(HTTPSocketTest, AClientLibraryThatCannotBeLoadedGivesNothing) {
    server_.setReply(LocalHttpServer::Reply::respond("200 OK", "1.2.3"));
    struct Library {
        const char* file;
        bool letGo; // libm stays: the test itself uses it
    };
    // No such file; a library without libcurl's functions; libcurl too old to be set up on any
    // thread, one built without that guarantee, one without a function the client needs.
    for (const Library library : {Library{"libcurl-absent.so.4", true}, Library{"libm.so.6", false},
                                  Library{FAKE_CURL_OLD, true}, Library{FAKE_CURL_UNSAFE, true},
                                  Library{FAKE_CURL_INCOMPLETE, true}}) {
        SCOPED_TRACE(library.file);
        HTTPSocket socket(library.file);
        const auto start = Clock::now();

        std::string body = "not called";
        EXPECT_NO_THROW(body = socket.Get(server_.address("/myapp/version.txt"), 5));

        EXPECT_EQ(body, "");
        EXPECT_LT(Clock::now() - start, 500ms);
        if (library.letGo) {
            EXPECT_EQ(dlopen(library.file, RTLD_NOW | RTLD_NOLOAD), nullptr);
        }
    }
    EXPECT_EQ(server_.requestCount(), 0U);
}

// On the main thread with Yield on, the program goes on while the request waits.
TEST_F(HTTPSocketTest, AYieldingRequestOnTheMainThreadLetsTimersRun) {
    const TestRuntime test;
    server_.setReply(LocalHttpServer::Reply::silent());
    int firings = 0;
    platform::Timer timer;
    timer.SetPeriod(100);
    timer.SetActionHandler([&firings](platform::Timer&) { ++firings; });
    timer.SetMode(platform::Timer::ModeMultiple);

    socket_.SetYield(true);
    EXPECT_EQ(socket_.Get(server_.address("/slow"), 1), "");
    EXPECT_GE(firings, 5);
}

} // namespace

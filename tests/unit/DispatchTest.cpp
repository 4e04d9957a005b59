/*
 * Tests platform::Dispatch and posting to the main thread against a RecordingApplication
 * registered with a TestRuntime. Dispatch runs a callable and hands any exception it throws to the
 * application, which records the class name, message and stack size. Whether the program then asks
 * to quit depends on the application's handles and failsWhileReporting flags. Work posted from
 * another thread runs only when the test pumps the event loop.
 */
#include "platform/Dispatch.h"

#include "platform/MainThread.h"
#include "platform/RuntimeException.h"
#include "platform/System.h"
#include "platform/ThreadAccessingUIException.h"
#include "support/EventLoop.h"
#include "support/RecordingApplication.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

class DispatchTest : public ::testing::Test {
protected:
    DispatchTest() : application_(std::make_shared<RecordingApplication>()) {
        test_.runtime().RegisterApplication(application_);
    }

    TestRuntime test_;
    std::shared_ptr<RecordingApplication> application_;
};

TEST_F(DispatchTest, EveryKindOfExceptionReachesTheApplication) {
    platform::Dispatch([] { throw platform::RuntimeException("ours", 3); });
    platform::Dispatch([] { throw std::out_of_range("standard"); });
    // An int does not derive from std::exception, yet it is still reported, with its type name as
    // the class.
    platform::Dispatch([] { throw 42; });

    ASSERT_EQ(application_->reports.size(), 3U);
    EXPECT_EQ(application_->reports[0].className, "platform::RuntimeException");
    EXPECT_EQ(application_->reports[0].message, "ours");
    EXPECT_GT(application_->reports[0].stackSize, 0U);
    EXPECT_EQ(application_->reports[1].className, "std::out_of_range");
    EXPECT_EQ(application_->reports[1].message, "standard");
    EXPECT_EQ(application_->reports[2].className, "int");
    // No quit is requested while the application handles each report.
    EXPECT_FALSE(test_.runtime().QuitRequest().has_value());
}

TEST_F(DispatchTest, AnExceptionLeftUnhandledEndsTheProgramWithAnError) {
    application_->handles = false;
    platform::Dispatch([] { throw platform::RuntimeException("nobody wants it"); });
    // The application declines the exception here, so Dispatch asks the runtime to quit with code
    // 1.
    EXPECT_EQ(test_.runtime().QuitRequest(), 1);
}

TEST_F(DispatchTest, AFailingReportIsContained) {
    application_->failsWhileReporting = true;
    // A report that throws is contained inside Dispatch, and it does not make the program quit.
    EXPECT_NO_THROW(platform::Dispatch([] { throw platform::RuntimeException("first"); }));
    EXPECT_FALSE(test_.runtime().QuitRequest().has_value());
}

TEST_F(DispatchTest, MenuHandlersAreFoundByNameWhenChosen) {
    int websiteChosen = 0;
    EXPECT_FALSE(application_->RaiseMenuHandler("HelpWebsite")) << "nothing bound yet";

    application_->AddMenuHandler("HelpWebsite", [&] { return ++websiteChosen > 0; });
    application_->AddMenuHandler("HelpContact", []() -> bool { throw std::runtime_error("x"); });

    EXPECT_TRUE(application_->RaiseMenuHandler("HelpWebsite"));
    EXPECT_EQ(websiteChosen, 1);
    // A handler that throws makes RaiseMenuHandler return false and gets its exception reported
    // once; a name with no handler also returns false, with no report.
    EXPECT_FALSE(application_->RaiseMenuHandler("HelpContact"));
    EXPECT_EQ(application_->reports.size(), 1U);
    EXPECT_FALSE(application_->RaiseMenuHandler("EditCut"));
}

TEST_F(DispatchTest, AMessageBoxFromAnotherThreadRaisesAndShowsNothing) {
    bool raised = false;
    std::thread worker([&] {
        try {
            // MsgBox off the main thread throws ThreadAccessingUIException, and no message reaches
            // the desktop.
            platform::System::MsgBox("from the worker");
        } catch (const platform::ThreadAccessingUIException&) {
            raised = true;
        }
    });
    // Joining before reading raised orders the worker's write before the check.
    worker.join();
    EXPECT_TRUE(raised);
    EXPECT_TRUE(test_.desktop().messages.empty());
}

TEST_F(DispatchTest, WorkPostedFromAnotherThreadRunsOnTheMainThread) {
    bool ranOnMainThread = false;
    bool ran = false;
    std::thread worker([&] {
        platform::MainThread::Post([&] {
            ranOnMainThread = test_.runtime().IsMainThread();
            platform::System::MsgBox("notice");
            ran = true;
        });
    });
    worker.join();
    // Joining the worker only queues the work; it runs when the main thread's event loop is
    // pumped, where MsgBox is allowed.
    ASSERT_TRUE(runEventLoopUntil([&] { return ran; }));
    EXPECT_TRUE(ranOnMainThread);
    EXPECT_EQ(test_.desktop().messages, std::vector<std::string>{"notice"});
}

TEST_F(DispatchTest, PostedWorkThatFailsIsReported) {
    platform::MainThread::Post([] { throw platform::RuntimeException("posted"); });
    // Posted work that throws is reported through the same application path as Dispatch.
    ASSERT_TRUE(runEventLoopUntil([&] { return !application_->reports.empty(); }));
    EXPECT_EQ(application_->reports.front().message, "posted");
}

} // namespace

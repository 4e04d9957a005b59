/*
 * Checks the text that unhandledExceptionReport builds: a heading line, then Type and Number, an
 * optional Message and up to four stack entries. StagedException fixes the class name and the
 * error number 0 and lets each case choose the message and stack, so the expected texts can be
 * compared exactly.
 */
#include "core/UnhandledExceptionReport.h"

#include "platform/RuntimeException.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// An exception whose class name, message and stack the test chooses.
class StagedException : public platform::RuntimeException {
public:
    StagedException(std::string message, std::vector<std::string> stack)
        : RuntimeException(std::move(message), 0, std::move(stack)) {}
    // Overridden so that the Type line is the same in every case, whatever the real class.
    std::string ClassName() const override { return "NilObjectException"; }
};

TEST(UnhandledExceptionReportTest, NullGivesTheHeadingAlone) {
    // A null exception yields only the heading line.
    EXPECT_EQ(unhandledExceptionReport(nullptr), "Unhandled exception");
}

struct ReportCase {
    const char* what;
    const char* message;
    std::vector<std::string> stack;
    const char* expected;
};

class ReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportTest, ListsClassNumberMessageAndAtMostFourStackEntries) {
    const ReportCase& c = GetParam();
    const StagedException error(c.message, c.stack);
    EXPECT_EQ(unhandledExceptionReport(&error), c.expected) << c.what;
}

// An empty message drops the Message line, and an empty stack drops the Stack line. The first
// stack entry follows "Stack: ", each later one sits on its own line after "- ", and the list
// stops after four.
INSTANTIATE_TEST_SUITE_P(
    Reports, ReportTest,
    ::testing::Values(
        ReportCase{"empty message, empty stack",
                   "",
                   {},
                   "Unhandled exception\nType: NilObjectException\nNumber: 0"},
        ReportCase{"message, empty stack",
                   "Gone",
                   {},
                   "Unhandled exception\nType: NilObjectException\nNumber: 0\nMessage: Gone"},
        ReportCase{"one entry",
                   "",
                   {"App::updateStatusItem()"},
                   "Unhandled exception\nType: NilObjectException\nNumber: 0\n"
                   "Stack: App::updateStatusItem()"},
        ReportCase{"six entries show the first four",
                   "",
                   {"a", "b", "c", "d", "e", "f"},
                   "Unhandled exception\nType: NilObjectException\nNumber: 0\n"
                   "Stack: a\n- b\n- c\n- d"}));

TEST(UnhandledExceptionReportTest, ShowsTheErrorNumberInDecimal) {
    const platform::RuntimeException error("Disk full", -28);
    const std::string report = unhandledExceptionReport(&error);
    // Without the override, the Type line shows the class's qualified name, and a negative number
    // prints with its sign.
    EXPECT_NE(report.find("\nType: platform::RuntimeException\nNumber: -28\nMessage: Disk full"),
              std::string::npos)
        << report;
}

} // namespace

/*
 * Checks the arithmetic of one pointer move with fixed numbers, including inputs near or beyond
 * the range of double. It covers the scaled straight-line length of a step, the addition of that
 * step to a running total, whether the step is long enough to refresh the title, and the length of
 * one screen unit.
 */
#include "core/OdometerStep.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

struct StepCase {
    const char* what;
    std::int64_t deltaX;
    std::int64_t deltaY;
    double perUnitWidth;
    double perUnitHeight;
    double expected;
};

class StepLengthTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepLengthTest, IsTheScaledStraightLine) {
    const StepCase& c = GetParam();
    const double length =
        OdometerStep::stepLength(c.deltaX, c.deltaY, c.perUnitWidth, c.perUnitHeight);
    EXPECT_DOUBLE_EQ(length, c.expected) << c.what;
    EXPECT_TRUE(std::isfinite(length)) << c.what; // DOUBLE_EQ takes infinity for the largest
}

// Worked cases: 6 × 0.5 = 3 and 16 × 0.25 = 4, so the step is 5. With 1e197 per unit the squares
// would reach 9e394 and overflow, yet 5e197 is required. 2000 × kLargest / 1280 is already
// infinite and must come back as kLargest.
INSTANTIATE_TEST_SUITE_P(
    Moves, StepLengthTest,
    ::testing::Values(StepCase{"6 right, 16 down", 6, 16, 0.5, 0.25, 5.0},
                      StepCase{"left and up count alike", -6, -16, 0.5, 0.25, 5.0},
                      StepCase{"at rest", 0, 0, 0.5, 0.25, 0.0},
                      StepCase{"horizontal only", 10, 0, 0.1, 7.0, 1.0},
                      StepCase{"zero width adds nothing sideways", 100, 0, 0.0, 0.25, 0.0},
                      // Screen sizes of 1e200 and 1e400 (read as the largest double) typed in.
                      StepCase{"huge per-unit lengths are not squared", 3, 4, 1e197, 1e197, 5e197},
                      StepCase{"a step beyond the range of double is the largest one", 2000, 2000,
                               kLargest / 1280, kLargest / 1024, kLargest}));

TEST(AddedToTotalTest, AddsAndStopsAtTheLargestDouble) {
    EXPECT_DOUBLE_EQ(OdometerStep::addedToTotal(10.0, 5.0), 15.0);
    EXPECT_EQ(OdometerStep::addedToTotal(kLargest, kLargest), kLargest);
    // Three quarters of kLargest plus a half of it is 1.25 × kLargest, which overflows and must be
    // clamped.
    EXPECT_EQ(OdometerStep::addedToTotal(kLargest / 2 * 1.5, kLargest / 2), kLargest);
}

TEST(RefreshesTitleTest, OnlyAStepLongerThanOneHundredthRefreshes) {
    EXPECT_FALSE(OdometerStep::refreshesTitle(0.0));
    // Exactly 0.01 does not refresh, because the threshold is strict.
    EXPECT_FALSE(OdometerStep::refreshesTitle(0.01));
    EXPECT_TRUE(OdometerStep::refreshesTitle(0.0100001));
    EXPECT_TRUE(OdometerStep::refreshesTitle(5.0));
}

TEST(PerUnitLengthTest, DividesByTheScreenAndStaysFiniteForAnEmptyScreen) {
    EXPECT_DOUBLE_EQ(OdometerStep::perUnitLength(32.0, 1280), 0.025);
    EXPECT_DOUBLE_EQ(OdometerStep::perUnitLength(33.7, 1000), 0.0337);
    EXPECT_DOUBLE_EQ(OdometerStep::perUnitLength(0.0, 1280), 0.0);
    // A zero or negative pixel count yields 0 rather than the infinity or NaN a plain division
    // would give.
    for (const std::int64_t emptyScreen : {std::int64_t{0}, std::int64_t{-1}}) {
        const double length = OdometerStep::perUnitLength(32.0, emptyScreen);
        EXPECT_TRUE(std::isfinite(length));
        EXPECT_DOUBLE_EQ(length, 0.0);
    }
}

} // namespace

#include "core/OdometerStep.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_DOUBLE_EQ(OdometerStep::stepLength(c.deltaX, c.deltaY, c.perUnitWidth, c.perUnitHeight),
                     c.expected)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, StepLengthTest,
    ::testing::Values(StepCase{"6 right, 16 down", 6, 16, 0.5, 0.25, 5.0},
                      StepCase{"left and up count alike", -6, -16, 0.5, 0.25, 5.0},
                      StepCase{"at rest", 0, 0, 0.5, 0.25, 0.0},
                      StepCase{"horizontal only", 10, 0, 0.1, 7.0, 1.0},
                      StepCase{"zero width adds nothing sideways", 100, 0, 0.0, 0.25, 0.0}));

TEST(RefreshesTitleTest, OnlyAStepLongerThanOneHundredthRefreshes) {
    EXPECT_FALSE(OdometerStep::refreshesTitle(0.0));
    EXPECT_FALSE(OdometerStep::refreshesTitle(0.01));
    EXPECT_TRUE(OdometerStep::refreshesTitle(0.0100001));
    EXPECT_TRUE(OdometerStep::refreshesTitle(5.0));
}

TEST(PerUnitLengthTest, DividesByTheScreenAndStaysFiniteForAnEmptyScreen) {
    EXPECT_DOUBLE_EQ(OdometerStep::perUnitLength(32.0, 1280), 0.025);
    EXPECT_DOUBLE_EQ(OdometerStep::perUnitLength(33.7, 1000), 0.0337);
    EXPECT_DOUBLE_EQ(OdometerStep::perUnitLength(0.0, 1280), 0.0);
    for (const std::int64_t emptyScreen : {std::int64_t{0}, std::int64_t{-1}}) {
        const double length = OdometerStep::perUnitLength(32.0, emptyScreen);
        EXPECT_TRUE(std::isfinite(length));
        EXPECT_DOUBLE_EQ(length, 0.0);
    }
}

} // namespace

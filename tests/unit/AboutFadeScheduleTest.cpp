/*
 * Checks the fade schedule by stepping fadeIn and fadeOut from a start position until they report
 * finished. It compares the opacities and end positions with eleven tenth-steps each way, then
 * checks centred's integer halving.
 */
#include "services/AboutFadeSchedule.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using AboutFadeSchedule::fadeIn;
using AboutFadeSchedule::fadeOut;

// Runs a fade from its start until it finishes, collecting the opacities it sets.
template <typename Fade> std::vector<double> run(Fade fade, std::int64_t start, std::int64_t& end) {
    std::vector<double> opacities;
    std::int64_t position = start;
    // The 100-tick cap keeps a fade that never finishes from looping forever.
    for (int tick = 0; tick < 100; ++tick) {
        const AboutFadeSchedule::Tick step = fade(position);
        position = step.position;
        if (step.finished) {
            // A finished tick carries no opacity, and its position is what end receives.
            EXPECT_FALSE(step.opacity.has_value());
            break;
        }
        opacities.push_back(*step.opacity);
    }
    end = position;
    return opacities;
}

TEST(AboutFadeScheduleTest, FadesInElevenStepsHoldsAtOneHundredAndFadesOutElevenSteps) {
    std::int64_t end = 0;
    const std::vector<double> in = run(fadeIn, 0, end);
    EXPECT_EQ(end, 100) << "the hold starts at 100";
    // end is passed by value as the start before run overwrites it with the result.
    const std::vector<double> out = run(fadeOut, end, end);
    EXPECT_EQ(end, -10);

    ASSERT_EQ(in.size(), 11U);
    ASSERT_EQ(out.size(), 11U);
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_DOUBLE_EQ(in[i], static_cast<double>(i) / 10) << "fade-in tick " << i + 1;
        EXPECT_DOUBLE_EQ(out[i], static_cast<double>(10 - i) / 10) << "fade-out tick " << i + 1;
    }
}

TEST(AboutFadeScheduleTest, TheBoundariesBelongToTheFades) {
    // At exactly 100 the fade-in still sets 1.0; at exactly 0 the fade-out still sets 0.0.
    EXPECT_EQ(fadeIn(100).opacity, std::optional<double>(1.0));
    EXPECT_TRUE(fadeIn(110).finished);
    EXPECT_EQ(fadeOut(0).opacity, std::optional<double>(0.0));
    EXPECT_TRUE(fadeOut(-10).finished);
}

TEST(AboutFadeScheduleTest, CentresWithTruncatedHalves) {
    // The expected values are (1365 - 300) / 2 = 532.5, truncated to 532, and (768 - 100) / 2 =
    // 334.
    const auto origin = AboutFadeSchedule::centred(1365, 768, 300, 100);
    EXPECT_EQ(origin.left, 532);
    EXPECT_EQ(origin.top, 334);
    const auto small = AboutFadeSchedule::centred(299, 99, 300, 100);
    EXPECT_EQ(small.left, 0) << "-1 / 2 truncates toward zero";
    EXPECT_EQ(small.top, 0);
}

} // namespace

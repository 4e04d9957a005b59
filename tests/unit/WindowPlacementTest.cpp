/*
 * Tests reachablePosition, which takes a window frame, a title bar height and screen rectangles
 * and returns no point when the frame can still be grabbed, or else the top-left corner to move it
 * to. It also tests WindowScale: smallestFitting, scaled and largestWithin. Rects read as x, y,
 * width, height, so the right screen ends at x 3200 and y 1080.
 */
#include "platform/WindowPlacement.h"

#include "platform/WindowScale.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using platform::WindowPlacement::Point;
using platform::WindowPlacement::reachablePosition;
using platform::WindowPlacement::Rect;

// Every reachablePosition call passes this height, so a title bar must show 22 pixels down from
// the frame's top.
constexpr std::int64_t kTitleBar = 22;
const Rect kLeftScreen{0, 0, 1280, 1024};
const Rect kRightScreen{1280, 0, 1920, 1080};

// Each case is one frame with its expected move, and the screens to place it on.
struct PlacementCase {
    const char* name;
    Rect frame;
    // When set, this holds the expected new top-left corner. For TooLittleAcross, x 3101 leaves 99
    // pixels on screen, so the frame moves to 3200 - 312 = 2888.
    std::optional<Point> movedTo; // nothing: it stays
    // Defaults to the two screens side by side, top-aligned, the right one taller.
    std::vector<Rect> screens{kLeftScreen, kRightScreen};
};

// A screen with a lower one on its right, their bottoms aligned.
const std::vector<Rect> kBottomAligned{{0, 0, 1920, 1080}, {1920, 360, 1366, 768}};

class ReachablePositionTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ReachablePositionTest, MovesOnlyAFrameOutOfReachTheLeastWay) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(reachablePosition(c.frame, kTitleBar, c.screens), c.movedTo);
}

// The last argument names each generated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Frames, ReachablePositionTest,
    ::testing::Values(
        PlacementCase{"Inside", {100, 100, 312, 427}, std::nullopt},
        PlacementCase{"AcrossTwoScreens", {1100, 100, 312, 427}, std::nullopt},
        // 100 pixels across and the title bar's height still show.
        PlacementCase{"JustReachableOnTheRight", {3100, 1080 - 22, 312, 427}, std::nullopt},
        PlacementCase{"JustReachableOnTheLeft", {-212, 0, 312, 427}, std::nullopt},
        PlacementCase{"TooLittleAcross", {3101, 100, 312, 427}, Point{3200 - 312, 100}},
        PlacementCase{"TooLittleDown", {1500, 1080 - 21, 312, 427}, Point{1500, 1080 - 427}},
        PlacementCase{"FarRightOfEverything", {5000, 200, 312, 427}, Point{3200 - 312, 200}},
        PlacementCase{"AboveTheLeftScreen", {300, -2000, 312, 427}, Point{300, 0}},
        PlacementCase{"BelowTheLeftScreenOnly", {200, 1030, 312, 427}, Point{200, 1024 - 427}},
        PlacementCase{"LargerThanTheScreen", {-5000, -5000, 1400, 1100}, Point{0, 0}},
        // The frame reaches down onto the lower screen, its title bar is above it.
        PlacementCase{
            "TitleBarAboveALowerScreen", {2000, -22, 395, 560}, Point{2000, 360}, kBottomAligned},
        PlacementCase{
            "TitleBarOnALowerScreen", {2000, 360, 395, 560}, std::nullopt, kBottomAligned}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(ReachablePositionTest, WithoutScreensNothingMoves) {
    EXPECT_EQ(reachablePosition({5000, 5000, 300, 100}, 0, {}), std::nullopt);
}

TEST(WindowScaleTest, TheSmallestFactorAtWhichEveryNeedFits) {
    using platform::WindowScale::Fit;
    using platform::WindowScale::scaled;
    using platform::WindowScale::smallestFitting;
    EXPECT_DOUBLE_EQ(smallestFitting({}), 1.0);
    EXPECT_DOUBLE_EQ(smallestFitting({{17, 20}, {90, 130}}), 1.0) << "never below 1";
    // 48 / 30 = 1.6 is the largest need-to-room ratio here, so it wins over 20 / 17 and 25 / 20.
    EXPECT_DOUBLE_EQ(smallestFitting({{17, 20}, {48, 30}, {25, 20}}), 1.6);
    // The room of 0 is skipped rather than dividing by zero.
    EXPECT_DOUBLE_EQ(smallestFitting({{40, 0}, {10, 20}}), 1.0) << "a need without room";
    // Each room, scaled and rounded, holds its need.
    const std::vector<Fit> fits{{451, 290}, {26, 20}, {47, 30}, {23, 20}};
    const double scale = smallestFitting(fits);
    for (const Fit& fit : fits) {
        EXPECT_GE(scaled(fit.room, scale), fit.needed) << fit.room;
    }
    // The factor is 47 / 30, the largest ratio, and 310 × 47 / 30 ≈ 485.67 comes out as 486.
    EXPECT_EQ(scaled(310, scale), 486) << "310 times 47 / 30";
}

TEST(WindowScaleTest, TheLargestFactorAtWhichTheTableStaysWithinTheRoom) {
    using platform::WindowScale::largestWithin;
    // 740 / 400 = 1.85 is less than 1365 / 310 ≈ 4.4.
    EXPECT_DOUBLE_EQ(largestWithin(310, 400, 1365, 740), 1.85) << "the height decides";
    EXPECT_DOUBLE_EQ(largestWithin(310, 400, 620, 4000), 2.0) << "the width decides";
    EXPECT_DOUBLE_EQ(largestWithin(310, 400, 200, 200), 1.0) << "never below 1";
    // A length of 0 leaves only the height, so 800 / 400 = 2.
    EXPECT_DOUBLE_EQ(largestWithin(0, 400, 100, 800), 2.0) << "a table length of 0";
}

} // namespace

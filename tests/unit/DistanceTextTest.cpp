/*
 * Tests distanceText, which turns a total into meters or feet with two decimals and puts the
 * number into a unit template in place of its placeholder. From the cases, 12345 gives 123.45
 * meters, so meters are the total divided by 100, and 120 gives 10.00 feet, so feet are the total
 * divided by 12.
 */
#include "core/DistanceText.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct DistanceCase {
    double total;
    bool areMeters;
    const char* unitTemplate;
    const char* expected;
};

class DistanceTextTest : public ::testing::TestWithParam<DistanceCase> {
protected:
    // The C locale fixes '.' as the decimal separator, whatever locale an earlier test left
    // behind.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(DistanceTextTest, ShowsTheTotalInTheChosenUnit) {
    const DistanceCase& c = GetParam();
    EXPECT_EQ(distanceText(c.total, c.areMeters, c.unitTemplate), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Totals, DistanceTextTest,
    ::testing::Values(DistanceCase{12345.0, true, "%METERS% meters", "123.45 meters"},
                      DistanceCase{120.0, false, "%FEET% feet", "10.00 feet"},
                      DistanceCase{50.0, true, "%METERS% meters", "0.50 meters"},
                      DistanceCase{0.0, true, "%METERS% meters", "0.00 meters"},
                      DistanceCase{1000.0, false, "%FEET% feet.", "83.33 feet."},
                      DistanceCase{123456789.0, true, "%METERS% meters", "1234567.89 meters"},
                      // Only the first placeholder of the unit in force is replaced.
                      DistanceCase{100.0, true, "%METERS% / %METERS% / %FEET%",
                                   "1.00 / %METERS% / %FEET%"}));

TEST(DistanceTextLocaleTest, UsesTheUserDecimalSeparatorWithoutGrouping) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // German uses a comma and no thousands grouping appears, so 123456 gives 1234,56 rather than
    // 1.234,56.
    EXPECT_EQ(distanceText(123456.0, true, "%METERS% m"), "1234,56 m");
    QLocale::setDefault(QLocale::c());
}

} // namespace

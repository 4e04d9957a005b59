/*
 * Pins down three text helpers. TextToDouble reads the leading decimal number of a text and never
 * returns NaN or infinity. TruncateToInt64 cuts toward zero and clamps to the int64 range, and
 * ReplaceFirst replaces only the first match. The cases are tables run as gtest parameterized
 * tests, with a separate check that LC_NUMERIC does not change the decimal point.
 */
#include "platform/TextFunctions.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr std::int64_t kMaxInt64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinInt64 = std::numeric_limits<std::int64_t>::min();

struct TextToDoubleCase {
    const char* text;
    double expected;
};

class TextToDoubleTest : public ::testing::TestWithParam<TextToDoubleCase> {};

TEST_P(TextToDoubleTest, ReadsTheLeadingPlainDecimalNumber) {
    const double value = platform::TextToDouble(GetParam().text);
    // Every result must be finite, even for "nan", "inf" or text that overflows.
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_DOUBLE_EQ(value, GetParam().expected);
}

// Reading stops at the first character that cannot continue a number, so "3,5" gives 3, and an
// exponent without digits is dropped, so "4e+" gives 4. Words, hex and a lone sign or point give
// 0. Overflow clamps to plus or minus the largest double, and underflow gives 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextToDoubleTest,
    ::testing::Values(TextToDoubleCase{"33.7", 33.7}, TextToDoubleCase{"-5.9", -5.9},
                      TextToDoubleCase{"+12", 12.0}, TextToDoubleCase{"  42", 42.0},
                      TextToDoubleCase{".5", 0.5}, TextToDoubleCase{"7.", 7.0},
                      TextToDoubleCase{"1e3", 1000.0}, TextToDoubleCase{"2.5E-1", 0.25},
                      TextToDoubleCase{"12abc", 12.0}, TextToDoubleCase{"3,5", 3.0},
                      TextToDoubleCase{"4e", 4.0}, TextToDoubleCase{"4e+", 4.0},
                      TextToDoubleCase{"", 0.0}, TextToDoubleCase{"abc", 0.0},
                      TextToDoubleCase{"-", 0.0}, TextToDoubleCase{".", 0.0},
                      TextToDoubleCase{"nan", 0.0}, TextToDoubleCase{"inf", 0.0},
                      TextToDoubleCase{"-infinity", 0.0}, TextToDoubleCase{"0x1A", 0.0},
                      TextToDoubleCase{"1e400", kMaxDouble},
                      TextToDoubleCase{"-1e400", -kMaxDouble}, TextToDoubleCase{"1e-400", 0.0}));

TEST(TextToDoubleLocaleTest, ReadsThePointUnderEveryLocale) {
    // A comma locale must not change what "1.5" means in a stored file.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because the string setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string saved = previous != nullptr ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no German locale installed";
    }
    EXPECT_DOUBLE_EQ(platform::TextToDouble("1.5"), 1.5);
    // Restores the earlier LC_NUMERIC so that later tests run under it again.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

struct TruncateCase {
    double value;
    std::int64_t expected;
};

class TruncateToInt64Test : public ::testing::TestWithParam<TruncateCase> {};

TEST_P(TruncateToInt64Test, TruncatesTowardZeroAndSaturates) {
    EXPECT_EQ(platform::TruncateToInt64(GetParam().value), GetParam().expected);
}

// 9223372036854775808.0 is 2^63, one past the int64 maximum, so it clamps; its negative is exactly
// the int64 minimum. NaN maps to 0.
INSTANTIATE_TEST_SUITE_P(
    Values, TruncateToInt64Test,
    ::testing::Values(TruncateCase{33.9, 33}, TruncateCase{-7.5, -7}, TruncateCase{-5.9, -5},
                      TruncateCase{0.0, 0}, TruncateCase{1e30, kMaxInt64},
                      TruncateCase{-1e30, kMinInt64},
                      TruncateCase{9223372036854775808.0, kMaxInt64},
                      TruncateCase{-9223372036854775808.0, kMinInt64},
                      TruncateCase{std::numeric_limits<double>::infinity(), kMaxInt64},
                      TruncateCase{-std::numeric_limits<double>::infinity(), kMinInt64},
                      TruncateCase{std::numeric_limits<double>::quiet_NaN(), 0}));

TEST(ReplaceFirstTest, ReplacesOnlyTheFirstOccurrence) {
    EXPECT_EQ(platform::ReplaceFirst("My.app.app", ".app", ""), "My.app");
    EXPECT_EQ(platform::ReplaceFirst("%METERS% and %METERS%", "%METERS%", "1.00"),
              "1.00 and %METERS%");
    EXPECT_EQ(platform::ReplaceFirst("Odometer", ".app", ""), "Odometer");
    // An empty pattern matches nothing, so the text comes back unchanged.
    EXPECT_EQ(platform::ReplaceFirst("text", "", "x"), "text");
}

} // namespace

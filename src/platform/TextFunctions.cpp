/*
 * Text and number helpers. TextToDouble reads a leading decimal number with the C numeric locale,
 * whatever locale the process uses. FormatNumber writes in the user's default QLocale, without
 * group separators. DoubleToText and TruncateToInt64 convert without throwing: DoubleToText gives
 * the fixed form, and TruncateToInt64 saturates at the int64 limits.
 */
#include "platform/TextFunctions.h"

#include <QLocale>
#include <QString>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace platform {
namespace {

// Only ASCII '0' to '9' count; no locale is consulted.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t position) {
    while (position < text.size() && isDigit(text[position])) {
        ++position;
    }
    return position;
}

// The length of the plain decimal number that starts the text, 0 when none does.
std::size_t leadingNumberLength(std::string_view text) {
    std::size_t position = 0;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        ++position;
    }
    const std::size_t integerStart = position;
    position = skipDigits(text, position);
    // Both parts count, so "5." and ".5" are numbers, while "." or "-" alone gives 0.
    std::size_t digits = position - integerStart;
    if (position < text.size() && text[position] == '.') {
        const std::size_t fractionStart = position + 1;
        const std::size_t fractionEnd = skipDigits(text, fractionStart);
        digits += fractionEnd - fractionStart;
        position = fractionEnd;
    }
    if (digits == 0) {
        return 0;
    }
    // The exponent is taken only when a digit follows it: "1e" reads as "1", and "2e+3x" as
    // "2e+3".
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        std::size_t exponent = position + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        const std::size_t exponentEnd = skipDigits(text, exponent);
        if (exponentEnd > exponent) {
            position = exponentEnd;
        }
    }
    return position;
}

locale_t cNumericLocale() {
    // Created once and kept for the process, so '.' is always the decimal point for strtod_l.
    static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    return locale;
}

} // namespace

std::string ReplaceFirst(std::string_view text, std::string_view find,
                         std::string_view replacement) {
    std::string result(text);
    // An empty search text leaves the text unchanged rather than inserting at the front.
    if (find.empty()) {
        return result;
    }
    if (const auto position = result.find(find); position != std::string::npos) {
        result.replace(position, find.size(), replacement);
    }
    return result;
}

std::string Lowercase(std::string_view text) {
    // Going through QString lowercases non-ASCII letters too, by Unicode rules.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .toStdString();
}

std::string FormatNumber(double value, std::string_view pattern) {
    const auto point = pattern.find('.');
    // The number of decimals is the count of characters after the pattern's first '.'. For
    // example, 3.14159 with "#.00" gives 2 decimals and "3.14", or "3,14" under a comma locale.
    const int decimals =
        point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals).toStdString();
}

double TextToDouble(std::string_view text) {
    // Only spaces and tabs are skipped, not other whitespace.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    const std::size_t length = leadingNumberLength(text);
    // Text such as "abc", "inf" or "0x10" has no leading decimal number and yields 0.
    if (length == 0) {
        return 0.0;
    }
    const std::string number(text.substr(0, length));
    // strtod_l sees only the matched prefix, so trailing text such as "12kg" leaves 12.
    const double value = strtod_l(number.c_str(), nullptr, cNumericLocale());
    if (std::isinf(value)) {
        // An overflow such as "1e999" becomes the largest finite double, keeping the sign.
        return std::copysign(std::numeric_limits<double>::max(), value);
    }
    return value;
}

std::string DoubleToText(double value) {
    // The longest fixed form of a double: 309 integer digits, a sign, 1074 decimals at most.
    std::array<char, 1100> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // result.ptr marks the end of the written characters.
    return std::string(text.data(), result.ptr);
}

std::int64_t TruncateToInt64(double value) {
    // 2^63 is exact as a double, so values at or above it saturate, while -2^63 itself is still
    // converted.
    constexpr double kTwoToThe63 = 9223372036854775808.0;
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= kTwoToThe63) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value < -kTwoToThe63) {
        return std::numeric_limits<std::int64_t>::min();
    }
    // The cast truncates toward zero: -2.7 gives -2.
    return static_cast<std::int64_t>(value);
}

} // namespace platform

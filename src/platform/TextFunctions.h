#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The text with the first occurrence of `find` replaced; unchanged when it does not occur.
std::string ReplaceFirst(std::string_view text, std::string_view find,
                         std::string_view replacement);

// The text in lower case, by Unicode's rules (so "Ä" gives "ä"); UTF-8 in and out.
std::string Lowercase(std::string_view text);

// A number in a format such as "#.00": as many decimals as the pattern has after its ".",
// the user's decimal separator, no grouping, at least one digit before the separator.
std::string FormatNumber(double value, std::string_view pattern);

// The leading plain decimal number of a text (blanks, then sign, digits, fraction, exponent),
// read the same under every locale with "." as the decimal separator. 0 when there is none;
// never NaN or infinity: a number beyond the range of double gives the largest double of its
// sign.
double TextToDouble(std::string_view text);

// A double as plain decimal text that TextToDouble reads back as the same value: "." as the
// separator, no exponent, no grouping, the shortest digits that give the value back.
std::string DoubleToText(double value);

// A double truncated toward zero to a 64-bit integer, saturating at the range's ends; 0 for NaN.
std::int64_t TruncateToInt64(double value);

} // namespace platform

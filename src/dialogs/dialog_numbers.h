#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolve::DialogNumbers {

// Numbers as the dialogs show and read them: always with a point as the
// decimal sign and without grouping, whatever the locale.

// General number format: up to 15 significant digits, no trailing zeros
// (10 -> "10", 7.5 -> "7.5"). A value that is not finite shows as "0".
std::string General(double value);

// The value with exactly `decimals` decimals ("#0.000" for three).
std::string Fixed(double value, int decimals);

// x rounded to n decimals, halves to the even digit.
double RoundHalfEven(double x, int decimals);

// The leading number of a text: blanks skipped, then an optional sign,
// digits with an optional point and an optional exponent; reading stops at
// the first character that cannot continue the number. A text without a
// leading number reads as 0. Nothing when the number is too large for a
// double.
std::optional<double> LeadingNumber(std::string_view text);

// The value of a text that is a number as a whole (blanks around it
// allowed), or nothing.
std::optional<double> WholeNumber(std::string_view text);

} // namespace tolve::DialogNumbers

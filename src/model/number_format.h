#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolve {

// Number text of project files and settings files. Every conversion here is
// locale-free (std::to_chars / std::from_chars): the decimal sign is always a
// full stop and there is never any digit grouping, whatever the process
// locale says.
//
// Every formatter raises RunTimeError(ErrOverflow) for a value that is not
// finite, so that no NaN or infinity ever reaches a file.

// A real as the files hold it: at most 15 significant digits, no trailing
// zeros and no trailing decimal point ("10", "2.5", "-0.5",
// "0.333333333333333", "99999999"). Very large or very small magnitudes use
// an exponent ("1E+15", "1.5E-05"); readers accept both forms. What is
// written always reads back: a value so close to the largest double that its
// 15-digit rounding would pass it is cut toward zero in the 15th digit
// instead (1.7976931348623157E+308 -> "1.79769313486231E+308").
std::string FormatReal(double value);

// A whole number in decimal with a leading "-" when negative.
std::string FormatInteger(long long value);

// The value rounded to a whole number, ties away from zero, with no decimals
// (166600.4 -> "166600", 562.5 -> "563", -2.5 -> "-3").
std::string FormatWholeNumber(double value);

// The value with exactly `decimals` decimals (0 -> "0.0000000000" for ten).
std::string FormatFixed(double value, int decimals);

// A flag: "1" for true, "0" for false.
std::string FormatFlag(bool value);

// The value of a decimal number text: an optional sign, digits with an
// optional decimal point, and an optional exponent (E or e, an optional sign,
// digits). The whole text must have that form (no blanks, no grouping, no
// decimal comma); otherwise, and for a number outside the range of a double,
// the result is empty.
std::optional<double> ParseDecimal(std::string_view text);

// True when the text, with blanks (spaces and tabs) around it removed, is a
// decimal number in the sense of ParseDecimal.
bool IsNumericText(std::string_view text);

// The text with spaces and tabs removed from both ends.
std::string TrimBlanks(std::string_view text);
// The same, as a view into text.
std::string_view TrimBlanksView(std::string_view text);

// Reading conversions of real and integer keys. The text must be a decimal
// number (ParseDecimal); otherwise RunTimeError(ErrTypeMismatch) is raised.
double TextToReal(std::string_view text);

// As TextToReal, then rounded to the nearest whole number with halves going
// to the even one ("2.5" -> 2, "3.5" -> 4); RunTimeError(ErrOverflow) when
// the result lies outside -32768..32767.
int16_t TextToInteger(std::string_view text);

} // namespace tolve

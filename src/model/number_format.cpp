#include "model/number_format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "geometry/run_time_error.h"

namespace tolve {

namespace {

void RequireFinite(double value)
{
    if (!std::isfinite(value)) {
        throw RunTimeError(ErrOverflow, "Overflow: a number that is not finite cannot be written");
    }
}

// Room for the longest fixed-notation double (309 digits) plus decimals.
constexpr std::size_t FormatBufferSize = 512;

std::string ToChars(double value, std::chars_format format, int precision)
{
    char buffer[FormatBufferSize];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (result.ec != std::errc()) {
        throw RunTimeError(ErrOverflow, "Overflow: number too long to be written");
    }
    return std::string(buffer, result.ptr);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The largest value whose 15-digit rounding is still a double.
constexpr double LargestReadableIn15Digits = 1.79769313486231e308;

// The 15 significant digits of a value next to the largest double cut
// toward zero, in the exponent form of FormatReal ("1.79769313486231e+308").
std::string TowardZeroIn15Digits(double value)
{
    // The 17-digit text of such a value (at most 1.7976931348623157e+308)
    // cannot carry into its 15th digit, so cutting it cuts the value.
    const std::string full = ToChars(value, std::chars_format::scientific, 16);
    const std::size_t e = full.find('e');
    const std::size_t digitsStart = full[0] == '-' ? 1 : 0;
    std::string mantissa = full.substr(0, digitsStart + 1 + 1 + 14); // sign, d, '.', 14 digits
    while (mantissa.back() == '0') {
        mantissa.pop_back();
    }
    if (mantissa.back() == '.') {
        mantissa.pop_back();
    }
    return mantissa + full.substr(e);
}

} // namespace

std::string FormatReal(double value)
{
    RequireFinite(value);
    if (value == 0) {
        return "0"; // also for -0
    }
    std::string text = ToChars(value, std::chars_format::general, 15);
    // Rounded to 15 digits, a value next to the largest double can pass it
    // ("1.79769313486232e+308") and would not read back: such a value is cut
    // toward zero in its 15th digit instead, which always reads.
    if (std::fabs(value) > LargestReadableIn15Digits) {
        text = TowardZeroIn15Digits(value);
    }
    // "1e+15" -> "1E+15", as the exponent form has always been written.
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

std::string FormatInteger(long long value)
{
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatWholeNumber(double value)
{
    RequireFinite(value);
    // std::round takes ties away from zero; adding 0.0 turns -0 into 0.
    return ToChars(std::round(value) + 0.0, std::chars_format::fixed, 0);
}

std::string FormatFixed(double value, int decimals)
{
    RequireFinite(value);
    return ToChars(value + 0.0, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
}

std::string FormatFlag(bool value) { return value ? "1" : "0"; }

std::optional<double> ParseDecimal(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t numberStart = i;
    std::size_t mantissaDigits = 0;
    while (i < n && IsDigit(text[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return std::nullopt;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        std::size_t exponentDigits = 0;
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return std::nullopt;
        }
    }
    if (i != n) {
        return std::nullopt;
    }

    double value = 0;
    const char* first = text.data() + numberStart;
    const char* last = text.data() + n;
    auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

bool IsNumericText(std::string_view text) { return ParseDecimal(TrimBlanks(text)).has_value(); }

std::string TrimBlanks(std::string_view text) { return std::string(TrimBlanksView(text)); }

std::string_view TrimBlanksView(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first])) {
        ++first;
    }
    while (last > first && IsBlank(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

double TextToReal(std::string_view text)
{
    std::optional<double> value = ParseDecimal(text);
    if (!value) {
        throw RunTimeError(ErrTypeMismatch,
                           "Type mismatch: \"" + std::string(text) + "\" is not a number");
    }
    return *value;
}

int16_t TextToInteger(std::string_view text)
{
    const double value = TextToReal(text);
    // Nearest whole number, halves to the even one, whatever the rounding
    // mode of the floating-point unit.
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0)) {
        rounded = below + 1;
    }
    if (rounded < std::numeric_limits<int16_t>::min() || rounded > std::numeric_limits<int16_t>::max()) {
        throw RunTimeError(ErrOverflow,
                           "Overflow: \"" + std::string(text) + "\" does not fit a 16-bit integer");
    }
    return static_cast<int16_t>(rounded);
}

} // namespace tolve

/*
 * Angle conversion, decimal rounding, a truncating real remainder and a numeric-text test. The
 * rounding helpers scale by 10^n, round and scale back. IsInteger checks the text's syntax first,
 * converts it with std::from_chars, then compares it with its 32-bit half-to-even rounding.
 * ModReal reports bad input by throwing RunTimeError.
 */
#include "geometry/tolve_utility.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>

#include "geometry/constants.h"
#include "geometry/geometry_points.h"
#include "geometry/run_time_error.h"

namespace tolve::TOLVE_Utility {

double DegToRad(double x)
{
    return x * Pi / 180;
}

double RadToDeg(double x)
{
    return x * 180 / Pi;
}

double BearingToMathAngle(double x)
{
    // A bearing of 0 (north) gives HalfPi and a bearing of HalfPi (east) gives 0; the same formula
    // turns a mathematical angle back into a bearing.
    double v = HalfPi - x;
    // Folding into [0, 2Pi] keeps both ends, exactly as the angle normaliser.
    return Geometry::NormaliseAngle(v);
}

double RoundToDecimals(double x, int16_t n)
{
    const double s = std::pow(10.0, static_cast<double>(n));
    // 1.25 at n = 1 scales to 12.5, plus 0.5 is 13, giving 1.3; -1.25 takes the other branch and
    // gives -1.3, and zero also goes there and stays zero.
    if (x > 0)
        return std::trunc(x * s + 0.5) / s;
    return std::trunc(x * s - 0.5) / s;
}

namespace {

// Whole number nearest to v, halves to the even neighbour.
double RoundHalfEven(double v)
{
    // 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, odd) gives -2.
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff < 0.5)
        return f;
    if (diff > 0.5)
        return f + 1;
    return (std::fmod(f, 2.0) == 0.0) ? f : f + 1;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Checks the plain number syntax: sign, digits, decimal point and fraction,
// exponent. Returns the text without its sign in body and the sign in negative.
bool ParseNumberSyntax(std::string_view text, std::string_view& body, bool& negative)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    std::string_view t = text.substr(first, last - first);

    negative = false;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    // digits counts both sides of the point, so "5." and ".5" pass but "." alone fails; an
    // exponent is looked at only after this.
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && IsDigit(t[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != t.size())
        return false;
    body = t.substr(start);
    return true;
}

} // namespace

double RoundUpToDecimals(double x, int16_t n)
{
    const double s = std::pow(10.0, static_cast<double>(n));
    // Adding 0.5 before the half-to-even step moves a positive value up: 1.2 at n = 0 becomes 1.7
    // and so 2.
    const double b = (x > 0) ? x * s + 0.5 : x * s - 0.5;
    return RoundHalfEven(b) / s;
}

double ModReal(double x, double m)
{
    // Non-finite input is tested before m = 0, so infinity divided by zero reports overflow.
    if (!std::isfinite(x) || !std::isfinite(m))
        throw RunTimeError(ErrOverflow, "Overflow");
    if (m == 0)
        throw RunTimeError(ErrDivisionByZero, "Division by zero");
    const double q = x / m;
    if (!std::isfinite(q))
        throw RunTimeError(ErrOverflow, "Overflow");
    // 7.5 by 2: q = 3.75, truncated to 3, remainder 1.5; -7.5 gives -1.5.
    return x - std::trunc(q) * m;
}

bool IsInteger(const std::string& text)
{
    std::string_view body;
    bool negative = false;
    if (!ParseNumberSyntax(text, body, negative))
        return false;

    double value = 0;
    // std::from_chars accepts no leading plus, so it reads the unsigned body and the sign is
    // applied afterwards.
    const auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || ptr != body.data() + body.size() || !std::isfinite(value))
        return false;
    if (negative)
        value = -value;

    // The integer conversion rounds halves to even; a value outside the
    // 32-bit range has no integer form and so is not an integer.
    const double whole = RoundHalfEven(value);
    if (whole < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        whole > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return false;
    const auto asInt = static_cast<int32_t>(whole);
    // "7.0" rounds to 7 and matches; "7.5" rounds to 8 and does not; "3e9" already fails the range
    // check.
    return static_cast<double>(asInt) == value;
}

bool IsInRange(double x, double lo, double hi)
{
    return x >= lo && x <= hi;
}

} // namespace tolve::TOLVE_Utility

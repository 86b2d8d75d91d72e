/*
 * Turns doubles into the report's number texts and checks 32-bit flow totals. Each formatter
 * rejects a non-finite value with RunTimeError(ErrOverflow). ToDecimalDigits expands a value into
 * 15 significant digits and a decimal-point position. Fixed rounds that digit string by hand, and
 * FormatWhole, FormatGroupedCost and FormatMinTwo reshape Fixed's output. FormatPlain uses
 * std::to_chars general form instead.
 */
#include "report/report_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "geometry/run_time_error.h"

namespace tolve::ReportNumbers {

namespace {

void RequireFinite(double value)
{
    if (!std::isfinite(value)) {
        throw RunTimeError(ErrOverflow, "Overflow: a number that is not finite cannot be written in the report");
    }
}

// The value's 15 significant digits and the number of digits before the
// decimal point, as the classic number formatting sees a double.
struct DecimalDigits {
    std::string digits; // 15 digits, the first not 0 unless the value is 0
    int point = 0;      // digits before the decimal point (may be <= 0)
    bool negative = false;
};

DecimalDigits ToDecimalDigits(double value)
{
    char buffer[64];
    // Precision 14 in scientific form gives one leading digit plus 14 more: 1234.5 becomes
    // 1.23450000000000e+03, so digits are 123450000000000 and exponent 3 sets point to 4.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    DecimalDigits d;
    d.negative = std::signbit(value) && value != 0;
    const char* p = buffer;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            d.digits += *p;
        }
    }
    int exponent = 0;
    if (p < result.ptr) {
        ++p; // 'e'
        // from_chars does not take a leading '+', so it is stepped over. A negative exponent is
        // parsed as is, so 0.05 gives exponent -2 and point -1.
        std::from_chars(*p == '+' ? p + 1 : p, result.ptr, exponent);
    }
    d.point = exponent + 1;
    return d;
}

} // namespace

std::string Fixed(double value, int decimals)
{
    RequireFinite(value);
    if (decimals < 0) {
        decimals = 0;
    }
    DecimalDigits d = ToDecimalDigits(value);
    // keep counts the digits before the cut. For 99.5 at 0 decimals, point is 2 and keep is 2, so
    // kept is 99. The next digit 5 turns both 9s to 0, and the carry prepends a 1 and moves point
    // to 3, giving 100. Rounding is decided on the 15-digit expansion.
    const int keep = d.point + decimals;
    std::string kept;
    int point = d.point;
    if (keep >= static_cast<int>(d.digits.size())) {
        kept = d.digits;
    } else if (keep >= 0) {
        kept = d.digits.substr(0, static_cast<std::size_t>(keep));
        if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
            // Round the magnitude up: halves go away from zero.
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (kept[static_cast<std::size_t>(i)] == '9') {
                    kept[static_cast<std::size_t>(i)] = '0';
                } else {
                    ++kept[static_cast<std::size_t>(i)];
                    break;
                }
            }
            if (i < 0) {
                // Built by appends: GCC 12 warns falsely (-Wrestrict) on insertions at the front.
                std::string carried(1, '1');
                carried += kept;
                kept = std::move(carried);
                ++point;
            }
        }
    } // else: below half a unit of the last place, the value rounds to 0

    // Digit at position k (0 = first digit of `kept`), zero outside.
    auto digitAt = [&](int k) { return (k >= 0 && k < static_cast<int>(kept.size())) ? kept[static_cast<std::size_t>(k)] : '0'; };
    std::string integer;
    for (int k = 0; k < point; ++k) {
        integer += digitAt(k);
    }
    if (integer.empty()) {
        integer += '0';
    }
    std::string fraction;
    for (int k = point; k < point + decimals; ++k) {
        fraction += digitAt(k);
    }
    // The sign is dropped when every kept digit is 0, so -0.0001 at 3 decimals prints 0.000.
    bool zero = true;
    for (char c : kept) {
        if (c != '0') {
            zero = false;
        }
    }
    std::string text;
    if (d.negative && !zero) {
        text += '-';
    }
    text += integer;
    if (decimals > 0) {
        text += '.';
        text += fraction;
    }
    return text;
}

std::string FormatWhole(double value) { return Fixed(value, 0); }

// The sign is split off before padding so it stays in front: -500 becomes -0,500. A comma goes
// before each index whose remaining length is a multiple of three. For 12500, n is 5, so the comma
// falls before index 2.
std::string FormatGroupedCost(double value)
{
    const std::string rounded = Fixed(value, 0);
    const bool negative = !rounded.empty() && rounded.front() == '-';
    const std::string digits = negative ? rounded.substr(1) : rounded;
    std::string whole;
    if (digits.size() < 4) {
        whole.append(4 - digits.size(), '0');
    }
    whole += digits;
    std::string grouped;
    if (negative) {
        grouped += '-';
    }
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += whole[i];
    }
    return grouped;
}

std::string FormatPlain(double value)
{
    RequireFinite(value);
    if (value == 0) {
        return "0";
    }
    char buffer[64];
    // Precision 15 in general form acts like %.15g and drops trailing zeros. The exponent letter
    // is then upper-cased.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

std::string FormatMinTwo(double value, int maxDecimals)
{
    // The decimals are raised to at least two, so the text always holds a '.'. Trailing zeros are
    // then cut down to two decimals: 1.5 with 6 gives 1.500000, then 1.50.
    std::string text = Fixed(value, maxDecimals < 2 ? 2 : maxDecimals);
    const std::size_t dot = text.find('.');
    while (text.size() > dot + 3 && text.back() == '0') {
        text.pop_back();
    }
    return text;
}

std::string Flagged(const std::string& text, double value, double limit, const char* mark)
{
    return value > limit ? text + mark : text;
}

int32_t RoundHalfEvenInt32(double value)
{
    RequireFinite(value);
    // Half-even is built from the floor. 2.5 stays 2 and 3.5 goes to 4. For -2.5 the floor is -3,
    // the fraction is 0.5 and fmod gives -1, which is non-zero, so the result is -2.
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0)) {
        rounded = below + 1;
    }
    // The range is checked on the double before the cast.
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max()) {
        throw RunTimeError(ErrOverflow, "Overflow: a traffic flow total does not fit a 32-bit integer");
    }
    return static_cast<int32_t>(rounded);
}

int32_t AddInt32(int32_t a, int32_t b)
{
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max()) {
        throw RunTimeError(ErrOverflow, "Overflow: a traffic flow total does not fit a 32-bit integer");
    }
    return static_cast<int32_t>(sum);
}

} // namespace tolve::ReportNumbers

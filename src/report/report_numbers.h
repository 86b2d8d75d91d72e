#pragma once

// Number texts of the safety reports. Every form here is locale-free: the
// decimal sign is always "." and the only grouping is the "," of the
// average-cost form. Rounding is to the nearest, halves away from zero,
// decided on the exact value of the double. A value that is not finite
// raises RunTimeError(ErrOverflow), so that no NaN or infinity reaches a
// report.

#include <cstdint>
#include <string>

namespace tolve::ReportNumbers {

// The constant with which angles are turned into degrees.
inline constexpr double ReportPi = 3.14159265358979;

// Exactly `decimals` decimals ("0.000" is Fixed(v, 3), "0.00000" Fixed(v, 5)).
std::string Fixed(double value, int decimals);

// "0.000": radii, speeds, angles in degrees, distances, times, parameters.
inline std::string Format3(double value) { return Fixed(value, 3); }
// "0.00000": accident rates.
inline std::string Format5(double value) { return Fixed(value, 5); }
// "0": a whole number, no grouping (costs per year).
std::string FormatWhole(double value);
// "0,000": a whole number grouped by threes with ",", at least four digits
// (500 -> "0,500", 12500 -> "12,500").
std::string FormatGroupedCost(double value);
// No pattern: at most 15 significant digits, no trailing zeros, no decimal
// point when whole (1200, 12.5).
std::string FormatPlain(double value);
// "0.00####" (maxDecimals 6) and "0.00########" (maxDecimals 10): rounded
// to maxDecimals, at least two decimals shown.
std::string FormatMinTwo(double value, int maxDecimals);
inline std::string Format2To6(double value) { return FormatMinTwo(value, 6); }
inline std::string Format2To10(double value) { return FormatMinTwo(value, 10); }

// The formatted text, followed by the mark when value is strictly greater
// than the limit (tested on the unrounded value).
std::string Flagged(const std::string& text, double value, double limit, const char* mark);

// An angle in radians in degrees, with the report's constant.
inline double Degrees(double radians) { return radians * 180.0 / ReportPi; }

// The value rounded to the nearest whole number, halves to the even
// neighbour, as a 32-bit integer; RunTimeError(ErrOverflow) outside.
int32_t RoundHalfEvenInt32(double value);
// a + b, RunTimeError(ErrOverflow) when the sum leaves the 32-bit range.
int32_t AddInt32(int32_t a, int32_t b);

} // namespace tolve::ReportNumbers

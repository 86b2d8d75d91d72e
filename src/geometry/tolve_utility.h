#pragma once

#include <cstdint>
#include <string>

namespace tolve::TOLVE_Utility {

// Degrees to radians: x * Pi / 180 (multiplied first).
double DegToRad(double x);

// Radians to degrees: x * 180 / Pi (multiplied first).
double RadToDeg(double x);

// Pi/2 - x brought into [0, 2Pi] (both ends kept). Turns a bearing into a
// mathematical angle (anticlockwise from east) and back.
// Raises RunTimeError(ErrOverflow) for a non-finite x.
double BearingToMathAngle(double x);

// x rounded to n decimals, halves away from zero.
double RoundToDecimals(double x, int16_t n);

// x * 10^n +/- 0.5 rounded half to even, divided by 10^n.
double RoundUpToDecimals(double x, int16_t n);

// x - trunc(x / m) * m: the remainder with the sign of x.
// Raises RunTimeError(ErrDivisionByZero) for m = 0 and
// RunTimeError(ErrOverflow) for a non-finite x or m.
double ModReal(double x, double m);

// True when the text is a number with a whole value (e.g. "7", " 7.0 ").
// Texts that are not numeric, or whose value lies outside the 32-bit
// signed range, are not integers.
bool IsInteger(const std::string& text);

// lo <= x <= hi.
bool IsInRange(double x, double lo, double hi);

} // namespace tolve::TOLVE_Utility

#pragma once

namespace tolve::AccMath {

// Arithmetic of the accident models that never yields NaN or infinity: a
// case without a real, finite value raises RunTimeError instead, which ends
// the accident generation like any run-time error.

// base raised to the real power exponent. Raises RunTimeError
// ErrInvalidCall for a negative base under a fractional exponent,
// ErrDivisionByZero for 0 under a negative exponent and ErrOverflow for a
// result (or an argument) that is not finite.
double Power(double base, double exponent);

// numerator / denominator. Raises ErrDivisionByZero for a zero denominator
// and ErrOverflow for a result that is not finite.
double Divide(double numerator, double denominator);

// A rate coefficient m x 10^-k, formed as 10 raised to -k, times m.
double Coefficient(double m, double k);

// value itself; raises ErrOverflow when it is not finite.
double Finite(double value);

} // namespace tolve::AccMath

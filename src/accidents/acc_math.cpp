/*
 * Implements the checked arithmetic of the accident models. Power passes both arguments through
 * Finite and rejects a negative base under a fractional exponent, or zero under a negative
 * exponent, before it calls std::pow. Divide rejects a zero denominator. Both pass their result
 * through Finite, while Coefficient is left unchecked.
 */
#include "accidents/acc_math.h"

#include <cmath>

#include "geometry/run_time_error.h"

namespace tolve::AccMath {

double Finite(double value)
{
    if (!std::isfinite(value))
        throw RunTimeError(ErrOverflow, "Overflow");
    return value;
}

double Power(double base, double exponent)
{
    Finite(base);
    Finite(exponent);
    if (base < 0 && std::trunc(exponent) != exponent)
        throw RunTimeError(ErrInvalidCall, "Invalid procedure call or argument");
    if (base == 0 && exponent < 0)
        throw RunTimeError(ErrDivisionByZero, "Division by zero");
    return Finite(std::pow(base, exponent));
}

double Divide(double numerator, double denominator)
{
    if (denominator == 0)
        throw RunTimeError(ErrDivisionByZero, "Division by zero");
    return Finite(numerator / denominator);
}

double Coefficient(double m, double k)
{
    // Unlike Power, this never raises; the callers check the products it joins.
    return std::pow(10.0, -k) * m;
}

} // namespace tolve::AccMath

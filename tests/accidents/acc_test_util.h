#pragma once

#include <cmath>

#include <gtest/gtest.h>

namespace tolve::AccTest {

// value equals printed, a number printed to three significant digits.
inline void ExpectThreeDigits(double value, double printed, const char* what = "")
{
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(printed))) - 2);
    EXPECT_NEAR(value, printed, 0.5 * unit + 1e-12 * std::fabs(printed)) << what;
}

// value equals printed to its decimals (0.5 of the last printed digit).
inline void ExpectDecimals(double value, double printed, int decimals, const char* what = "")
{
    EXPECT_NEAR(value, printed, 0.5 * std::pow(10.0, -decimals) + 1e-12) << what;
}

} // namespace tolve::AccTest

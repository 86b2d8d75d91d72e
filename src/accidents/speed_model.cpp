/*
 * Turns a speed environment and a path element's radius into an 85th-percentile speed by picking a
 * row of the speed table and then one of three curves. SpeedChain feeds each element's radius
 * through that function in turn, keeping the running speed and the latest drop.
 */
#include "accidents/speed_model.h"

#include <cmath>

#include "accidents/acc_math.h"
#include "geometry/run_time_error.h"

namespace tolve {

namespace {

// One row of the speed table: the row speed v, the base b of the
// large-radius branch and the threshold radius Rt.
struct SpeedRow {
    double v;
    double b;
    double Rt;
};

constexpr SpeedRow SpeedTable[] = {
    {40, 1.00464, 9.4},    {50, 1.00636, 22.2},   {60, 1.00866, 34.2},  {70, 1.01182, 46.5},
    {80, 1.01629, 57.2},   {90, 1.02284, 90.1},   {100, 1.03283, 161.5}, {110, 1.04886, 301},
    {120, 1.07619, 572.5}, {130, 1.12625, 572.5},
};
constexpr int FirstLogRow = 5;  // rows 90 to 130 have the logarithmic branch

constexpr double RoundingOffset = 5;
constexpr double RoundingStep = 10;
constexpr double ExponentNumerator = -1000;
constexpr double SqrtCoefficient = 7.973;
constexpr double LogLowerRadius = 58.3;
constexpr double LogA = 28.001;
constexpr double LogB = 39.623;
constexpr double LogC = 0.80753;

int RowIndex(double SE)
{
    // Rounding adds 5 and truncates to tens: SE 45 gives 50, while SE 44.9 gives 49.9/10 = 4.99,
    // truncated to 4, which is 40.
    const double SEr = std::trunc((AccMath::Finite(SE) + RoundingOffset) / RoundingStep) * RoundingStep;
    if (SEr < 40)
        return 0;
    if (SEr >= 130)
        return 9;
    // SEr is a multiple of 10 here, so the division is exact: 70 gives row 3 and 120 gives row 8.
    return static_cast<int>((SEr - 40) / 10);
}

double SqrtBranch(double R)
{
    if (R < 0)
        throw RunTimeError(ErrInvalidCall, "Invalid procedure call or argument");
    return SqrtCoefficient * std::sqrt(R);
}

} // namespace

double Calc85thPercentileSpeed(double SE, double R)
{
    AccMath::Finite(R);
    const int row = RowIndex(SE);
    const SpeedRow& r = SpeedTable[row];
    // Above Rt the exponent -1000/R shrinks towards 0 as R grows, so the speed rises towards the
    // row speed v without reaching it.
    if (R > r.Rt)
        return r.v * std::pow(r.b, ExponentNumerator / R);
    // Rows 40 to 80 use the square-root curve for every radius up to Rt.
    if (row < FirstLogRow)
        return SqrtBranch(R);
    // Rows 90 to 130 use the log curve between 58.3 and Rt and the square-root curve below that. R
    // = 0 reaches the square-root curve in every row and gives 0.
    if (R > LogLowerRadius) {
        const double lnR = std::log(R);
        return LogA * lnR - LogB - LogC * (lnR * lnR);
    }
    return SqrtBranch(R);
}

void SpeedChain::Step(double R)
{
    const double V = Calc85thPercentileSpeed(se_, R);
    const double d = s_ - V;
    // A higher V leaves S unchanged. An equal V takes the else branch but still gives dS 0. For
    // example, S 60 meeting V 45 gives dS 15 and a new S of 45.
    if (d < 0) {
        dS_ = 0;
    } else {
        dS_ = d;
        s_ = V;
    }
}

} // namespace tolve

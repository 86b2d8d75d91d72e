/*
 * Checks the accident formulas of RoundaboutAccClass and AccMath on plain numbers and hand-filled
 * records, with no roundabout generated. Rates are compared against worked reference values, and
 * coefficients must equal m × 10^-k exactly. Zero factors and section numbers other than 1 and 2
 * must give 0. Arithmetic without a finite result must raise RunTimeError with a specific error
 * number. The conflict means must weigh each conflict by its flow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "accidents/acc_math.h"
#include "accidents/roundabout_acc.h"
#include "geometry/run_time_error.h"

namespace tolve {
namespace {

using Acc = RoundaboutAccClass;

// Reference values worked out independently from the published formulas.
TEST(AccFormulas, RatesFollowTheirFormulas)
{
    // The tolerances sit near the last digits of each reference value, so a change to any exponent
    // or coefficient fails.
    EXPECT_NEAR(Acc::CalcRearEndAccRate(1000, 500, 50, 2), 0.000958242190135108, 1e-15);
    EXPECT_NEAR(Acc::CalcSepEntCirAccRate(1200, 300, 25, 2, 4.5), 0.024527984169116397, 1e-14);
    EXPECT_NEAR(Acc::CalcEntCirAccParam(2, 25, 4.5), 115.58715654326869, 1e-10);
    EXPECT_NEAR(Acc::CalcSideSwipeAccRate(400, 1500, 0.3, 0.1), 0.0003631794733468539, 1e-15);
    // Swapping the last two arguments gives the same rate here.
    EXPECT_NEAR(Acc::CalcSideSwipeAccRate(400, 1500, 0.1, 0.3), 0.0003631794733468539, 1e-15);
    EXPECT_NEAR(Acc::CalcSepExitCirAccRate(900, 250, 20), 0.0007296, 1e-15);
    EXPECT_NEAR(Acc::CalcOtherAccRate(1000), 0.00429, 1e-15);
}

TEST(AccFormulas, CoefficientsAreTenToTheMinusKTimesM)
{
    // Exact equality: the coefficient must be computed as pow(10, -k) times m, since another order
    // of operations can round to a different double.
    EXPECT_EQ(AccMath::Coefficient(1.216, 11), std::pow(10.0, -11) * 1.216);
    // 4.29 × 10^-6 for a flow of 1, which agrees with 0.00429 for a flow of 1000 above.
    EXPECT_EQ(Acc::CalcOtherAccRate(1), std::pow(10.0, -6) * 4.29);
}

TEST(AccFormulas, AZeroFactorGivesAZeroRate)
{
    EXPECT_EQ(Acc::CalcRearEndAccRate(1000, 0, 50, 1), 0);
    EXPECT_EQ(Acc::CalcSepEntCirAccRate(0, 300, 25, 1, 4.5), 0);
    // Equal last two arguments give exactly 0 even with both flows set.
    EXPECT_EQ(Acc::CalcSideSwipeAccRate(400, 1500, 0.2, 0.2), 0);
    EXPECT_EQ(Acc::CalcSepExitCirAccRate(900, 0, 20), 0);
    EXPECT_EQ(Acc::CalcSVehAccRate(2, 30, 0, 25, 40, 0), 0);
}

TEST(AccFormulas, SingleVehicleSectionsOtherThanOneAndTwoGiveZero)
{
    // Section 0, a section past 2 and a negative section all give 0 for the parameter and the
    // rate, even with a flow of 1000.
    for (int16_t section : {0, 3, -1}) {
        EXPECT_EQ(Acc::CalcSVehAccParam(section, 30, 1, 25, 40), 0);
        EXPECT_EQ(Acc::CalcSVehAccRate(section, 30, 1, 25, 40, 1000), 0);
    }
}

// Arithmetic without a finite value raises instead of giving NaN or inf.
TEST(AccFormulas, ValuesWithoutAFiniteResultRaiseRunTimeErrors)
{
    // Returns the error number of a raised RunTimeError, or 0 when the call returns normally, so
    // an error that is not raised fails the comparison.
    auto number = [](auto f) {
        try {
            f();
        } catch (const RunTimeError& e) {
            return e.Number();
        }
        return 0;
    };
    EXPECT_EQ(number([] { Acc::CalcSVehAccParam(1, 30, 0, 0, 40); }), ErrDivisionByZero);
    EXPECT_EQ(number([] { Acc::CalcSVehAccRate(2, 30, 0, 0, 40, 100); }), ErrDivisionByZero);
    EXPECT_EQ(number([] { Acc::CalcSepEntCirAccRate(1200, 300, 25, 1, 0); }), ErrDivisionByZero);
    EXPECT_EQ(number([] { Acc::CalcEntCirAccParam(1, 25, 0); }), ErrDivisionByZero);
    // Negative flows and negative values of the last argument are invalid calls, not inputs giving
    // a value.
    EXPECT_EQ(number([] { Acc::CalcRearEndAccRate(-1000, 500, 50, 1); }), ErrInvalidCall);
    EXPECT_EQ(number([] { Acc::CalcSepEntCirAccRate(1200, 300, 25, 1, -4); }), ErrInvalidCall);
    EXPECT_EQ(number([] { Acc::CalcSepExitCirAccRate(-900, 250, 20); }), ErrInvalidCall);
    // Huge inputs raise ErrOverflow instead of returning inf.
    EXPECT_EQ(number([] { Acc::CalcSVehAccRate(1, 1e200, 0, 1, 1, 1e300); }), ErrOverflow);
    // A NaN base is reported as overflow too.
    EXPECT_EQ(number([] { AccMath::Power(std::numeric_limits<double>::quiet_NaN(), 2); }), ErrOverflow);
    EXPECT_EQ(number([] { AccMath::Divide(1, 0); }), ErrDivisionByZero);
    // A negative base under a whole power has a value.
    EXPECT_EQ(AccMath::Power(-2, 3), -8);
}

TEST(AccFormulas, ConflictMeansWeighByFlowAndAreZeroWithoutFlow)
{
    EntCirAccClass entry;
    entry.SetQa(1200);
    // With no conflict paths, the means and the leg rate are 0 rather than a division by a zero
    // total flow.
    EXPECT_EQ(Acc::CalcEntCirAvgRelSpeed(entry), 0);
    EXPECT_EQ(Acc::CalcEntCirAvgTime(entry), 0);
    EXPECT_EQ(Acc::CalcLegEntCirAccRate(entry, 1), 0);
    const double conflicts[][3] = {{100, 20, 4}, {300, 30, 6}};  // Qc, Sr, Tm
    for (const auto& c : conflicts) {
        entry.AddConflictPath();
        EntCirAccDetailClass& d = *entry.ConflictPath(entry.NoOfConflictPaths());
        d.SetQc(c[0]);
        d.SetSr(c[1]);
        d.SetTm(c[2]);
    }
    // (100×20 + 300×30) / 400 = 27.5 and (100×4 + 300×6) / 400 = 5.5: each mean is weighted by Qc.
    EXPECT_DOUBLE_EQ(Acc::CalcEntCirAvgRelSpeed(entry), 27.5);
    EXPECT_DOUBLE_EQ(Acc::CalcEntCirAvgTime(entry), 5.5);
    // 7.31e-7 x 1200^0.47 x 1 x 400^0.41 x 27.5^1.38 / 5.5^0.21
    EXPECT_NEAR(Acc::CalcLegEntCirAccRate(entry, 1), 0.01617260992577067, 1e-15);

    ExitCirAccClass exit;
    exit.SetQc(900);
    EXPECT_EQ(Acc::CalcExitCirAvgRelSpeed(exit), 0);
    EXPECT_EQ(Acc::CalcLegExitCirAccRate(exit), 0);
    const double exiting[][2] = {{100, 20}, {300, 40}, {0, 90}};  // Qe, Sr
    for (const auto& c : exiting) {
        exit.AddConflictPath();
        ExitCirAccDetailClass& d = *exit.ConflictPath(exit.NoOfConflictPaths());
        d.SetQe(c[0]);
        d.SetSr(c[1]);
    }
    // (100×20 + 300×40 + 0×90) / 400 = 35: the zero-flow conflict adds nothing, however large its
    // Sr.
    EXPECT_DOUBLE_EQ(Acc::CalcExitCirAvgRelSpeed(exit), 35);
    // 1.33e-11 x 900^0.32 x 400^0.68 x 35^4.13
    EXPECT_NEAR(Acc::CalcLegExitCirAccRate(exit), 0.016428997414167323, 1e-15);
}

} // namespace
} // namespace tolve

#include <gtest/gtest.h>

#include "accidents/speed_model.h"
#include "geometry/constants.h"
#include "geometry/run_time_error.h"

namespace tolve {
namespace {

struct SpeedCase {
    double SE;
    double R;
    double speed;
    double tolerance;
};

// The model's own worked values: one decimal printed (tolerance 0.05), or
// "about" a whole number (tolerance 0.5).
TEST(Calc85thPercentileSpeed, GivesTheWorkedValuesOfEveryBranch)
{
    const SpeedCase cases[] = {
        {60, 20, 35.7, 0.05},     // square root
        {60, 34.2, 46.6, 0.05},   // threshold radius itself: square root
        {60, 100, 55.0, 0.05},    // above the threshold
        {100, 50, 56.4, 0.05},    // square root below the logarithmic limit
        {100, 58.3, 60.9, 0.05},  // the limit itself: square root
        {100, 100, 72.2, 0.05},   // logarithmic
        {100, 161.5, 81.9, 0.05}, // threshold included: logarithmic
        {100, 200, 85.1, 0.05},
        {44.9, 30, 34.3, 0.05},   // rounds down to row 40
        {30, 30, 34.3, 0.05},     // below 40: row 40
        {45, 30, 40.5, 0.05},     // halves round up: row 50
        {134, 1000, 115, 0.5},    // row 130
        {120, 572.5, 106, 0.5},   // rows 120 and 130 share the threshold
        {130, 572.5, 106, 0.5},
        {130, 600, 107, 0.5},     // above it
    };
    for (const SpeedCase& c : cases)
        EXPECT_NEAR(Calc85thPercentileSpeed(c.SE, c.R), c.speed, c.tolerance) << "SE " << c.SE << " R " << c.R;
}

TEST(Calc85thPercentileSpeed, ChoosesTheRowByTheRoundedSpeedEnvironment)
{
    // Above the threshold the row speed scales the result, so the rows show.
    EXPECT_EQ(Calc85thPercentileSpeed(45, 1000), Calc85thPercentileSpeed(50, 1000));
    EXPECT_EQ(Calc85thPercentileSpeed(44.9, 1000), Calc85thPercentileSpeed(40, 1000));
    EXPECT_EQ(Calc85thPercentileSpeed(62, 1000), Calc85thPercentileSpeed(60, 1000));
    EXPECT_EQ(Calc85thPercentileSpeed(-20, 1000), Calc85thPercentileSpeed(40, 1000));
}

TEST(Calc85thPercentileSpeed, SpeedEnvironmentsAbove130UseTheRowOf130)
{
    // Not 0: a speed of 0 would silently zero every rate of the leg.
    for (double SE : {135.0, 140.0, 200.0}) {
        EXPECT_EQ(Calc85thPercentileSpeed(SE, 1000), Calc85thPercentileSpeed(130, 1000)) << SE;
        EXPECT_EQ(Calc85thPercentileSpeed(SE, 20), Calc85thPercentileSpeed(130, 20)) << SE;
        EXPECT_GT(Calc85thPercentileSpeed(SE, 20), 0) << SE;
    }
}

TEST(Calc85thPercentileSpeed, AStraightLiesAHairBelowTheRowSpeed)
{
    const double V = Calc85thPercentileSpeed(60, StraightRadius);
    EXPECT_LT(V, 60);
    EXPECT_NEAR(60 - V, 5e-6, 1e-6);
}

TEST(Calc85thPercentileSpeed, ZeroRadiusGivesZeroAndANegativeRadiusIsAnError)
{
    EXPECT_EQ(Calc85thPercentileSpeed(60, 0), 0);
    EXPECT_EQ(Calc85thPercentileSpeed(100, 0), 0);
    EXPECT_THROW(Calc85thPercentileSpeed(60, -5), RunTimeError);
    EXPECT_THROW(Calc85thPercentileSpeed(100, -5), RunTimeError);
}

TEST(SpeedChain, LosesTheExcessOnAStraightAndOnlyEverFalls)
{
    SpeedChain chain(62);
    EXPECT_EQ(chain.S(), 62);
    chain.Step(StraightRadius);
    EXPECT_NEAR(chain.S(), 60, 1e-5);
    EXPECT_NEAR(chain.dS(), 2.00, 0.005);
    chain.Step(20);
    EXPECT_NEAR(chain.S(), 35.7, 0.05);
    EXPECT_NEAR(chain.dS(), 24.3, 0.05);
    chain.Step(100);
    EXPECT_NEAR(chain.S(), 35.7, 0.05);
    EXPECT_EQ(chain.dS(), 0);
}

TEST(SpeedChain, AStepToTheSameSpeedKeepsSWithNoDrop)
{
    SpeedChain chain(60);
    chain.Step(20);
    const double S = chain.S();
    chain.Step(20);
    EXPECT_EQ(chain.S(), S);
    EXPECT_EQ(chain.dS(), 0);
}

TEST(SpeedChain, ModelsEveryElementWithItsOwnSpeedEnvironment)
{
    SpeedChain chain(100);
    chain.Step(100);
    EXPECT_EQ(chain.S(), Calc85thPercentileSpeed(100, 100));
    EXPECT_EQ(chain.dS(), 100 - Calc85thPercentileSpeed(100, 100));
}

} // namespace
} // namespace tolve

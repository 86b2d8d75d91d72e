/*
 * Checks the angle, rounding, modulus, whole-number and range helpers against tables of inputs and
 * expected results, including the RunTimeError numbers that bad inputs raise. ErrorNumberOf runs a
 * callable and reduces the outcome to one integer: the thrown error's Number(), or 0 when the call
 * returns. The NormaliseAngle cases also check that the angle passed by reference is overwritten
 * with the returned value. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "geometry/constants.h"
#include "geometry/geometry_points.h"
#include "geometry/run_time_error.h"
#include "geometry/tolve_utility.h"

namespace tolve {
namespace {

using TOLVE_Utility::BearingToMathAngle;

// Non-finite inputs for the overflow cases; the NaN is quiet, so creating it raises nothing by
// itself.
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Only RunTimeError is caught, so any other exception still fails the test. A result of 0 means
// the call returned normally, which an error whose Number() is 0 could not be told apart from.
int ErrorNumberOf(auto&& call)
{
    try {
        call();
    } catch (const RunTimeError& e) {
        return e.Number();
    }
    return 0;
}

TEST(NormaliseAngleTest, FoldsIntoClosedRangeAndWritesBack)
{
    struct Case {
        double in;
        double out;
    };
    // The expected values show the closed range [0, 2pi] and its uneven ends: 2pi and 4pi both
    // give 2pi, while -2pi gives 0. For example, -0.5 + 2pi = 5.78318530717958, and 7 - 2pi =
    // 0.71681469282042.
    const Case cases[] = {
        {6.28318530717958, 6.28318530717958},
        {0.0, 0.0},
        {-0.5, 5.78318530717958},
        {7.0, 0.71681469282042},
        {12.56637061435916, 6.28318530717958}, // 4pi stays at 2pi, not 0
        {-6.28318530717958, 0.0},
        {1.0, 1.0},
        {-7.0, 5.56637061435916},
    };
    for (const Case& c : cases) {
        double angle = c.in;
        const double result = Geometry::NormaliseAngle(angle);
        EXPECT_NEAR(result, c.out, 1e-14) << "input " << c.in;
        // Exact equality here proves the folded value was written back into the argument, not just
        // returned.
        EXPECT_EQ(angle, result) << "input " << c.in;
    }
}

TEST(NormaliseAngleTest, KeepsValuesInRangeBitForBit)
{
    // Values already inside [0, 2pi] must come back bit for bit, so they must not be passed
    // through a subtraction and addition that could round them.
    for (double v : {0.0, 1e-300, 0.1, HalfPi, Pi, ThreeHalfPi, 6.2831853071795, TwoPi}) {
        double angle = v;
        EXPECT_EQ(Geometry::NormaliseAngle(angle), v);
    }
    double twoPi = TwoPi;
    EXPECT_EQ(Geometry::NormaliseAngle(twoPi), TwoPi);
}

TEST(NormaliseAngleTest, NonFiniteInputRaisesOverflow)
{
    for (double v : {NaN, Inf, -Inf}) {
        double angle = v;
        EXPECT_EQ(ErrorNumberOf([&] { Geometry::NormaliseAngle(angle); }), ErrOverflow);
    }
}

TEST(NormaliseAngleTest, HugeValuesEndInRangeWithoutLooping)
{
    // 1e17 - 2pi == 1e17: a plain subtraction loop would never end there.
    for (double v : {1e17, -1e17, 1e300, -1e300, std::numeric_limits<double>::max(),
                     TwoPi * 65536 + 1.0, -(TwoPi * 65536 + 1.0)}) {
        double angle = v;
        const double r = Geometry::NormaliseAngle(angle);
        // Only the range is checked for these values, because their exact remainders are dominated
        // by rounding. The two exact cases follow below.
        EXPECT_GE(r, 0.0) << v;
        EXPECT_LE(r, TwoPi) << v;
        EXPECT_EQ(angle, r);
    }
    double justBeyond = TwoPi * 65536 + 1.0;
    // Just over 65536 turns the result must still come within 1e-9 of the extra 1 radian.
    EXPECT_NEAR(Geometry::NormaliseAngle(justBeyond), 1.0, 1e-9);
    double exactTurns = TwoPi * 1048576; // an exact multiple keeps 2pi, as the loop does
    EXPECT_EQ(Geometry::NormaliseAngle(exactTurns), TwoPi);
}

TEST(BearingToMathAngleTest, ConvertsAndFolds)
{
    struct Case {
        double in;
        double out;
    };
    // Every case fits pi/2 minus the bearing, folded into [0, 2pi]. For example, -10 gives pi/2 +
    // 10, which is about 11.57 and above 2pi, so 2pi is taken off once.
    const Case cases[] = {
        {0.0, 1.570796326794895},
        {1.570796326794895, 0.0},
        {3.14159265358979, 4.712388980384685},
        {ThreeHalfPi, Pi},
        {-10.0, HalfPi + 10.0 - TwoPi},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(BearingToMathAngle(c.in), c.out, 1e-14) << "input " << c.in;
}

TEST(BearingToMathAngleTest, NonFiniteRaisesAndHugeEndsInRange)
{
    // Non-finite bearings raise the same ErrOverflow that NormaliseAngle raises, and bearings of
    // 1e18 still land inside the range.
    for (double v : {NaN, Inf, -Inf})
        EXPECT_EQ(ErrorNumberOf([&] { BearingToMathAngle(v); }), ErrOverflow);
    for (double v : {1e18, -1e18}) {
        const double r = BearingToMathAngle(v);
        EXPECT_GE(r, 0.0);
        EXPECT_LE(r, TwoPi);
    }
}

TEST(DegreesTest, ConversionsUseThePiLiteral)
{
    // These exact comparisons tie both conversions to Pi. 180 degrees must give the literal
    // 3.14159265358979 bit for bit, and that literal must convert back to exactly 180.
    EXPECT_EQ(TOLVE_Utility::DegToRad(180), 3.14159265358979);
    EXPECT_EQ(TOLVE_Utility::RadToDeg(3.14159265358979), 180.0);
    EXPECT_EQ(TOLVE_Utility::DegToRad(90), 90 * Pi / 180);
    EXPECT_NEAR(TOLVE_Utility::RadToDeg(TOLVE_Utility::DegToRad(270)), 270.0, 1e-12);
}

TEST(RoundingTest, RoundToDecimalsHalvesAwayFromZero)
{
    struct Case {
        double x;
        int16_t n;
        double out;
    };
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. A negative count rounds to
    // the left of the point, so 123.456 at -1 gives 120.
    const Case cases[] = {
        {1.23456, 4, 1.2346}, {-1.23456, 4, -1.2346}, {0.0, 4, 0.0},   {2.5, 0, 3.0},
        {-2.5, 0, -3.0},      {1.23444, 4, 1.2344},   {123.456, -1, 120.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TOLVE_Utility::RoundToDecimals(c.x, c.n), c.out) << c.x << " at " << c.n;
}

TEST(RoundingTest, RoundUpToDecimalsAddsHalfThenRoundsHalfToEven)
{
    struct Case {
        double x;
        int16_t n;
        double out;
    };
    // Half a unit of the last kept place is added away from zero, and the result is then rounded
    // half to even. So -1.2 becomes -1.7 and then -2, -2.0 becomes -2.5 and then the even -2, and
    // 1.231 at 2 places becomes 1.236 and then 1.24.
    const Case cases[] = {
        {2.0, 0, 2.0},  // 2.5 -> 2 (even)
        {3.0, 0, 4.0},  // 3.5 -> 4 (even)
        {1.2, 0, 2.0},  // 1.7 -> 2
        {-1.2, 0, -2.0}, {-2.0, 0, -2.0}, {1.231, 2, 1.24},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TOLVE_Utility::RoundUpToDecimals(c.x, c.n), c.out) << c.x << " at " << c.n;
}

TEST(ModRealTest, RemainderKeepsSignOfDividend)
{
    // The remainder keeps the sign of the dividend, as fmod does. So -30 stays -30 rather than
    // 330, and -370 gives -10.
    EXPECT_EQ(TOLVE_Utility::ModReal(370, 360), 10.0);
    EXPECT_EQ(TOLVE_Utility::ModReal(-30, 360), -30.0);
    EXPECT_EQ(TOLVE_Utility::ModReal(720, 360), 0.0);
    EXPECT_EQ(TOLVE_Utility::ModReal(-370, 360), -10.0);
    EXPECT_DOUBLE_EQ(TOLVE_Utility::ModReal(365.5, 360), 5.5);
}

TEST(ModRealTest, ZeroModulusAndNonFiniteInputRaise)
{
    // A zero modulus raises ErrDivisionByZero even for 0 by 0. A non-finite operand or modulus
    // raises ErrOverflow, as does 1e308 over 1e-10, whose quotient of 1e318 is beyond the range of
    // double.
    EXPECT_EQ(ErrorNumberOf([] { TOLVE_Utility::ModReal(10, 0); }), ErrDivisionByZero);
    EXPECT_EQ(ErrorNumberOf([] { TOLVE_Utility::ModReal(0, 0); }), ErrDivisionByZero);
    EXPECT_EQ(ErrorNumberOf([] { TOLVE_Utility::ModReal(NaN, 360); }), ErrOverflow);
    EXPECT_EQ(ErrorNumberOf([] { TOLVE_Utility::ModReal(Inf, 360); }), ErrOverflow);
    EXPECT_EQ(ErrorNumberOf([] { TOLVE_Utility::ModReal(10, Inf); }), ErrOverflow);
    EXPECT_EQ(ErrorNumberOf([] { TOLVE_Utility::ModReal(1e308, 1e-10); }), ErrOverflow);
}

TEST(IsIntegerTest, AcceptsWholeNumberTextsOnly)
{
    struct Case {
        const char* text;
        bool whole;
    };
    // A text is whole when, with surrounding blanks ignored, it reads completely as a finite
    // number with no fraction that fits a 32-bit signed int. Exponent forms such as 1e3 and a
    // trailing point as in 7. are accepted. Blank text, trailing characters, inf, nan and anything
    // past 2147483647 or below -2147483648 are rejected.
    const Case cases[] = {
        {"7", true},        {"7.0", true},     {"  7  ", true},  {"\t7", true},    {"3", true},
        {"3.0", true},      {"-4", true},      {"+4", true},     {"1e3", true},    {"7.", true},
        {"2147483647", true}, {"-2147483648", true},
        {"7.5", false},     {"3.5", false},    {"2.5", false},   {"abc", false},   {"", false},
        {"   ", false},     {".", false},      {"-", false},     {"1e", false},    {"7a", false},
        {"7 7", false},     {"inf", false},    {"nan", false},   {"1e400", false},
        {"2147483648", false}, {"99999999999", false}, {"-1e300", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TOLVE_Utility::IsInteger(c.text), c.whole) << '"' << c.text << '"';
}

TEST(IsInRangeTest, BoundsAreInclusive)
{
    // Both bounds count as inside. NaN is outside because every comparison with it is false.
    EXPECT_TRUE(TOLVE_Utility::IsInRange(40, 40, 130));
    EXPECT_TRUE(TOLVE_Utility::IsInRange(130, 40, 130));
    EXPECT_TRUE(TOLVE_Utility::IsInRange(85, 40, 130));
    EXPECT_FALSE(TOLVE_Utility::IsInRange(39.999, 40, 130));
    EXPECT_FALSE(TOLVE_Utility::IsInRange(130.001, 40, 130));
    EXPECT_FALSE(TOLVE_Utility::IsInRange(NaN, 40, 130));
}

} // namespace
} // namespace tolve

// Number texts of the reports: every pattern, the rounding of halves, the
// flags at their limits, and that nothing infinite or NaN is ever written.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/run_time_error.h"
#include "report/report_numbers.h"

namespace tolve {
namespace {

using namespace ReportNumbers;

// Pairs an input with the exact text the formatter must return; the loops stream the value on
// failure so the failing input shows.
struct Case {
    double value;
    const char* expected;
};

TEST(ReportNumbers, InputFormsShowTwoToSixOrTenDecimals)
{
    // Format2To6 keeps at least two and at most six decimals: 20 pads to "20.00", 26.372 keeps its
    // three digits, and 1.1234565 rounds up at the seventh decimal to "1.123457" while 1.1234564
    // drops it.
    for (const Case& c : {Case{20, "20.00"}, Case{2.5, "2.50"}, Case{99999999, "99999999.00"}, Case{26.372, "26.372"},
                          Case{1.1234564, "1.123456"}, Case{1.1234565, "1.123457"}, Case{-0.125, "-0.125"},
                          Case{0, "0.00"}}) {
        EXPECT_EQ(Format2To6(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(Format2To10(0), "0.00");
    // Format2To10 allows up to ten decimals, so the eleventh digit 5 of 1234.56789012345 rounds
    // the tenth up, giving "1234.5678901235".
    EXPECT_EQ(Format2To10(1234.56789012345), "1234.5678901235");
}

TEST(ReportNumbers, FixedPatternsRoundHalvesAwayFromZero)
{
    // Halves round away from zero on both signs: 0.0625 gives "0.063" and -0.0625 gives "-0.063".
    // A negative value that rounds to zero, -0.0001, prints "0.000" with no minus sign, and 0.9995
    // carries into the units as "1.000".
    for (const Case& c : {Case{0.0625, "0.063"}, Case{-0.0625, "-0.063"}, Case{2.0005, "2.001"}, Case{60, "60.000"},
                          Case{60.0000001, "60.000"}, Case{99999999, "99999999.000"}, Case{-0.0001, "0.000"},
                          Case{999999999, "999999999.000"}, Case{0.9995, "1.000"}}) {
        EXPECT_EQ(Format3(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(Format5(0.00429), "0.00429");
    // 0.000005 is a half at the fifth decimal and rounds up to "0.00001".
    EXPECT_EQ(Format5(0.000005), "0.00001");
    EXPECT_EQ(Format5(0), "0.00000");
    // FormatWhole rounds halves away from zero too: 0.5 gives 1 and -2.5 gives -3.
    EXPECT_EQ(FormatWhole(0.5), "1");
    EXPECT_EQ(FormatWhole(-2.5), "-3");
    EXPECT_EQ(FormatWhole(598.455), "598");
    EXPECT_EQ(FormatWhole(1234567.4), "1234567");
}

TEST(ReportNumbers, AverageCostsAreGroupedWithAtLeastFourDigits)
{
    // At least four digits are written before grouping, so 500 reads "0,500" and 0 reads "0,000";
    // 999.5 first rounds to 1000 and then groups as "1,000".
    for (const Case& c : {Case{500, "0,500"}, Case{12500, "12,500"}, Case{0, "0,000"}, Case{285000, "285,000"},
                          Case{1234567, "1,234,567"}, Case{999.5, "1,000"}}) {
        EXPECT_EQ(FormatGroupedCost(c.value), c.expected) << c.value;
    }
}

TEST(ReportNumbers, PlainValuesHaveNoPaddingOrTrailingZeros)
{
    // Negative zero loses its sign, and 1/3 shows fifteen significant digits.
    for (const Case& c : {Case{1200, "1200"}, Case{12.5, "12.5"}, Case{80.5, "80.5"}, Case{0, "0"}, Case{-0.0, "0"},
                          Case{1.0 / 3.0, "0.333333333333333"}}) {
        EXPECT_EQ(FormatPlain(c.value), c.expected) << c.value;
    }
}

TEST(ReportNumbers, FlagsOnlyValuesStrictlyAboveTheLimit)
{
    // The mark depends on the raw value, not on the printed text: 60.0000001 prints "60.000" like
    // 60 yet is flagged, while a value equal to its limit is not.
    EXPECT_EQ(Flagged(Format3(60), 60, 60, "***"), "60.000");
    EXPECT_EQ(Flagged(Format3(60.0000001), 60.0000001, 60, "***"), "60.000***");
    EXPECT_EQ(Flagged(Format3(50), 50, 50, "###"), "50.000");
    EXPECT_EQ(Flagged(Format3(55), 55, 50, "###"), "55.000###");
    EXPECT_EQ(Flagged(Format3(0.7000001), 0.7000001, 0.7, "***"), "0.700***");
}

TEST(ReportNumbers, AnglesTurnIntoDegreesWithTheReportConstant)
{
    // Degrees uses ReportPi, so pi/2 gives 90.000 and one radian gives 57.296.
    EXPECT_EQ(Format3(Degrees(ReportPi / 2)), "90.000");
    EXPECT_EQ(Format3(Degrees(1.0)), "57.296");
}

TEST(ReportNumbers, FlowTotalsRoundHalvesToEven)
{
    // Ties go to the even integer: 0.5 gives 0, 2.5 gives 2, -1.5 gives -2, while 2.6 rounds
    // normally to 3. 3e9 lies above the int32 maximum 2147483647 and throws, as does AddInt32 when
    // a sum passes that maximum.
    EXPECT_EQ(RoundHalfEvenInt32(0.5), 0);
    EXPECT_EQ(RoundHalfEvenInt32(1.5), 2);
    EXPECT_EQ(RoundHalfEvenInt32(2.5), 2);
    EXPECT_EQ(RoundHalfEvenInt32(-1.5), -2);
    EXPECT_EQ(RoundHalfEvenInt32(2.6), 3);
    EXPECT_THROW(RoundHalfEvenInt32(3e9), RunTimeError);
    EXPECT_THROW(AddInt32(2147483647, 1), RunTimeError);
    EXPECT_EQ(AddInt32(-5, 3), -2);
}

TEST(ReportNumbers, NonFiniteValuesAreRefused)
{
    // NaN and both infinities must make every formatter and the rounding throw rather than produce
    // text.
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double v : values) {
        EXPECT_THROW(Format3(v), RunTimeError);
        EXPECT_THROW(FormatWhole(v), RunTimeError);
        EXPECT_THROW(FormatGroupedCost(v), RunTimeError);
        EXPECT_THROW(FormatPlain(v), RunTimeError);
        EXPECT_THROW(Format2To6(v), RunTimeError);
        EXPECT_THROW(RoundHalfEvenInt32(v), RunTimeError);
    }
}

} // namespace
} // namespace tolve

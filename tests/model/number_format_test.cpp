/*
 * Tests the conversions between numbers and text. FormatReal writes at most 15 significant digits
 * with no trailing zeros, switching to E notation for very large or very small values, and near
 * the largest double it writes text that still reads back. FormatWholeNumber rounds halves away
 * from zero, while TextToInteger rounds halves to even and checks the 16-bit range. ParseDecimal
 * accepts only plain decimal forms. Non-finite numbers and bad text raise RunTimeError numbers,
 * and a comma-decimal global locale does not change the text.
 */
#include "model/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>

#include "geometry/constants.h"
#include "geometry/run_time_error.h"

namespace tolve {
namespace {

// A captureless lambda converts to this function pointer. Returns the RunTimeError number, or 0
// when nothing is thrown, and lets any other exception through.
int ErrorNumberOf(void (*action)())
{
    try {
        action();
    } catch (const RunTimeError& e) {
        return e.Number();
    }
    return 0;
}

TEST(NumberFormatTest, RealsHaveFifteenSignificantDigitsAndNoTrailingZeros)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {10, "10"},
        {2.5, "2.5"},
        {-0.5, "-0.5"},
        {1.0 / 3.0, "0.333333333333333"},
        {StraightRadius, "99999999"},
        {0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {0.00001, "1E-05"},
        {0.0001, "0.0001"},
        {-7.25, "-7.25"},
        {Pi, "3.14159265358979"},
    };
    // As an example, 0.1 + 0.2 is 0.30000000000000004, which at 15 digits becomes
    // 0.300000000000000, and dropping its zeros gives "0.3". The value 0.00001 is written as
    // "1E-05", while 0.0001 stays in fixed form, and -0.0 is written as "0".
    for (const Case& c : cases) {
        EXPECT_EQ(FormatReal(c.value), c.text) << c.text;
        // What is written reads back to the 15-digit value.
        EXPECT_EQ(FormatReal(TextToReal(FormatReal(c.value))), c.text);
    }
}

// Rounded to 15 digits, the largest doubles would be written above the
// largest double ("1.79769313486232E+308") and never read back.
TEST(NumberFormatTest, RealsNextToTheLargestDoubleAreWrittenSoThatTheyReadBack)
{
    constexpr double Max = std::numeric_limits<double>::max();
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {Max, "1.79769313486231E+308"},
        {-Max, "-1.79769313486231E+308"},
        {1.797693134862315e308, "1.79769313486231E+308"},   // would round up
        {1.7976931348623149e308, "1.79769313486231E+308"},  // rounds down anyway
        {1.79769313486231e308, "1.79769313486231E+308"},
        {1.7976931348623e308, "1.7976931348623E+308"},
        {1.2e308, "1.2E+308"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatReal(c.value), c.text) << c.text;
        // The written text must not overflow when it is parsed.
        EXPECT_TRUE(ParseDecimal(FormatReal(c.value)).has_value()) << c.text;
    }
    // Each of the largest doubles reads back, within 1e-14 of itself.
    double v = Max;
    // Steps down from the largest double through 1000 neighbouring values, moving toward zero with
    // nextafter.
    for (int i = 0; i < 1000; ++i, v = std::nextafter(v, 0.0)) {
        const std::optional<double> back = ParseDecimal(FormatReal(v));
        ASSERT_TRUE(back.has_value()) << FormatReal(v);
        // A relative error below 1e-14 is what 15 significant digits allow.
        EXPECT_LT(std::fabs(v - *back) / v, 1e-14);
    }
}

TEST(NumberFormatTest, WholeNumbersAndFixedDecimals)
{
    EXPECT_EQ(FormatWholeNumber(166600.4), "166600");
    // Halves round away from zero, so 562.5 gives 563 and -2.5 gives -3; -0.4 gives "0", with no
    // minus sign.
    EXPECT_EQ(FormatWholeNumber(562.5), "563");
    EXPECT_EQ(FormatWholeNumber(-2.5), "-3");
    EXPECT_EQ(FormatWholeNumber(-0.4), "0");
    EXPECT_EQ(FormatWholeNumber(285000), "285000");
    EXPECT_EQ(FormatFixed(0, 10), "0.0000000000");
    EXPECT_EQ(FormatFixed(0.12345678901234, 10), "0.1234567890");
    // -Pi/4 is -0.785398163397..., which is rounded to 10 decimals.
    EXPECT_EQ(FormatFixed(-Pi / 4, 10), "-0.7853981634");
    EXPECT_EQ(FormatInteger(-32768), "-32768");
    EXPECT_EQ(FormatFlag(true), "1");
    EXPECT_EQ(FormatFlag(false), "0");
}

TEST(NumberFormatTest, NonFiniteNumbersNeverReachText)
{
    // Each non-finite input raises ErrOverflow instead of producing text.
    EXPECT_EQ(ErrorNumberOf([] { FormatReal(std::numeric_limits<double>::quiet_NaN()); }), ErrOverflow);
    EXPECT_EQ(ErrorNumberOf([] { FormatWholeNumber(std::numeric_limits<double>::infinity()); }), ErrOverflow);
    EXPECT_EQ(ErrorNumberOf([] { FormatFixed(-std::numeric_limits<double>::infinity(), 10); }), ErrOverflow);
}

TEST(NumberFormatTest, DecimalNumberForms)
{
    struct Case {
        const char* text;
        bool numeric;
        double value;
    } cases[] = {
        {"2.5E5", true, 250000},  {"2.5e-1", true, 0.25}, {"+1", true, 1},      {"-.5", true, -0.5},
        {"5.", true, 5},          {"007", true, 7},       {"-0", true, 0},      {"1E+3", true, 1000},
        {"", false, 0},           {"1,5", false, 0},      {" 1", false, 0},     {"1 ", false, 0},
        {"1e", false, 0},         {"e5", false, 0},       {".", false, 0},      {"1.2.3", false, 0},
        {"0x10", false, 0},       {"inf", false, 0},      {"nan", false, 0},    {"1e999", false, 0},
        {"1 000", false, 0},      {"$5", false, 0},       {"--1", false, 0},    {"word", false, 0},
    };
    // A sign, digits with a point on either side and an exponent are accepted. Blanks, commas,
    // hex, inf and nan are refused, and so is 1e999, which lies beyond the double range.
    for (const Case& c : cases) {
        std::optional<double> value = ParseDecimal(c.text);
        ASSERT_EQ(value.has_value(), c.numeric) << '"' << c.text << '"';
        if (c.numeric) {
            EXPECT_EQ(*value, c.value) << c.text;
        }
    }
    // IsNumericText trims blanks and tabs before parsing, so text of blanks alone is not numeric.
    EXPECT_TRUE(IsNumericText(" \t-5 "));
    EXPECT_FALSE(IsNumericText("  "));
    EXPECT_EQ(TrimBlanks(" \t a b \t"), "a b");
}

TEST(NumberFormatTest, IntegerKeysRoundHalvesToEvenAndCheckTheRange)
{
    struct Case {
        const char* text;
        int16_t value;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"-3.5", -4}, {"2.4999", 2},
                 {"-1", -1}, {"32767", 32767}, {"-32768.4", -32768}, {"1E2", 100}};
    // Halves go to even, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2; "-32768.4" rounds into
    // range.
    for (const Case& c : cases) {
        EXPECT_EQ(TextToInteger(c.text), c.value) << c.text;
    }
    // 32767.5 rounds to 32768, which lies beyond the int16_t range.
    EXPECT_EQ(ErrorNumberOf([] { TextToInteger("32767.5"); }), ErrOverflow);
    EXPECT_EQ(ErrorNumberOf([] { TextToInteger("-32769"); }), ErrOverflow);
    EXPECT_EQ(ErrorNumberOf([] { TextToInteger(""); }), ErrTypeMismatch);
    EXPECT_EQ(ErrorNumberOf([] { TextToReal("1,5"); }), ErrTypeMismatch);
}

// A process locale with a decimal comma (as a desktop session may set) must
// not change the text of numbers.
TEST(NumberFormatTest, ProcessLocaleDoesNotChangeNumberText)
{
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The global locale owns the facet created with new.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string real = FormatReal(1234.5);
    const std::string fixed = FormatFixed(0.5, 10);
    const std::optional<double> parsed = ParseDecimal("1234.5");
    // The locale is restored before any check, so an ASSERT that returns early cannot leave the
    // comma locale in place for later tests.
    std::locale::global(previous);

    EXPECT_EQ(real, "1234.5");
    EXPECT_EQ(fixed, "0.5000000000");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, 1234.5);
}

} // namespace
} // namespace tolve

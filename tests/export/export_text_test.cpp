#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "export/export_text.h"
#include "geometry/run_time_error.h"

namespace tolve {
namespace {

using namespace ExportText;

struct FieldCase {
    double value;
    const char* f17;
};

TEST(ExportTextTest, F17RightAlignsEightDecimalsInSeventeenCharacters)
{
    // The value is rounded to eight decimals, then right aligned in 17 characters; a wider number
    // keeps all its characters.
    const FieldCase cases[] = {
        {12.5, "      12.50000000"}, // six blanks: the field width decides
        {0.0, "       0.00000000"},
        {-0.0, "       0.00000000"},
        {10.5, "      10.50000000"},
        {-3.0, "      -3.00000000"},
        {501.0, "     501.00000000"},
        {1234567.125, " 1234567.12500000"},
        {-1234567.125, "-1234567.12500000"},     // exactly 17 characters
        {-12345678.5, "-12345678.50000000"},      // 18 characters, written whole
        {123456789.25, "123456789.25000000"},     // 18 characters, written whole
        {0.001953125, "       0.00195313"},       // an exact half goes away from zero
        {-0.001953125, "      -0.00195313"},
        {2.0000000051, "       2.00000001"},
        {0.123456784, "       0.12345678"},
        {-0.000000001, "       0.00000000"},      // rounds to zero: no minus sign
        {9.999999999, "      10.00000000"},
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(F17(c.value), c.f17) << c.value;
    }
}

TEST(ExportTextTest, R13AndWholeNumbers)
{
    // R13 is the same form in 13 characters; NN pads to two digits.
    EXPECT_EQ(R13(17), "  17.00000000");
    EXPECT_EQ(R13(-17), " -17.00000000");
    EXPECT_EQ(R13(99999999), "99999999.00000000");
    EXPECT_EQ(I(0), "0");
    EXPECT_EQ(I(-12), "-12");
    EXPECT_EQ(I(10), "10");
    EXPECT_EQ(NN(1), "01");
    EXPECT_EQ(NN(10), "10");
    EXPECT_EQ(NN(0), "00");
}

TEST(ExportTextTest, TWritesFifteenSignificantDigitsPlainly)
{
    // T keeps at most 15 significant digits and drops trailing zeros, so 0.1 + 0.2 prints as 0.3
    // and 1/3 stops after 15 threes; 1e19 is still written out in full while 1e25 takes exponent
    // form.
    const std::pair<double, const char*> cases[] = {
        {50, "50"},
        {12.5, "12.5"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},
        {99999999, "99999999"},
        {-2.5, "-2.5"},
        {0, "0"},
        {-0.0, "0"},
        {0.00001, "0.00001"},
        {123456789012345.6, "123456789012346"},
        {1e19, "10000000000000000000"},
        {1e25, "1E+25"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(T(value), text) << value;
    }
}

TEST(ExportTextTest, NumbersThatAreNotFiniteAreRefused)
{
    // Each formatter throws rather than write NaN or an infinity.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(F17(bad), RunTimeError);
        EXPECT_THROW(R13(bad), RunTimeError);
        EXPECT_THROW(T(bad), RunTimeError);
    }
}

TEST(ExportTextTest, QuotedTextsCannotBreakTheFile)
{
    // Quoted wraps the text in double quotes, turns inner double quotes into apostrophes and
    // control characters into blanks, and doubles each backslash.
    EXPECT_EQ(Quoted("Centre Point"), "\"Centre Point\"");
    EXPECT_EQ(Quoted(""), "\"\"");
    EXPECT_EQ(Quoted("a \"b\" c"), "\"a 'b' c\"");
    EXPECT_EQ(Quoted("one\r\ntwo\tthree"), "\"one  two three\"");
    EXPECT_EQ(Quoted("trail\\"), "\"trail\\\\\"");
    EXPECT_EQ(Quoted("a\\b\\\\c"), "\"a\\\\b\\\\\\\\c\"");
}

TEST(ExportTextTest, CleanBaseName)
{
    // The folder and the last extension go, each underscore, hyphen and bracket becomes a blank,
    // and blanks at either end are trimmed: a name made only of such characters gives an empty
    // text.
    EXPECT_EQ(CleanBaseName("/jobs/Main_St (rev B)-final.rnd"), "Main St  rev B  final");
    EXPECT_EQ(CleanBaseName("/jobs/Main St.rnd"), "Main St");
    EXPECT_EQ(CleanBaseName("/jobs/_-( )_.rnd"), "");
    EXPECT_EQ(CleanBaseName("/jobs/a.b.rnd"), "a.b");
    EXPECT_EQ(CleanBaseName("x (1).rnd"), "x  1");
}

TEST(ExportTextTest, LinesAreCode1252WithCrLf)
{
    // Each line gets CR LF; an empty text still gives one.
    EXPECT_EQ(EncodeLine("null -999"), "null -999\r\n");
    EXPECT_EQ(EncodeLine(""), "\r\n");
    // Control characters become blanks, so a name never splits a line.
    EXPECT_EQ(EncodeLine("a\rb\nc\td\x7f"), "a b c d \r\n");
    // Latin-1 letters and the code page's own high characters keep one byte.
    EXPECT_EQ(EncodeLine("Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9C"), "Caf\xE9 \x80 \x93\r\n");
    // C1 controls are blanks; characters outside the code page and bytes
    // that are not UTF-8 become "?".
    EXPECT_EQ(EncodeLine("\xC2\x85|\xE4\xB8\xAD|\xF0\x9F\x98\x80|\xFF|\xC3"), " |?|?|?|?\r\n");
    // Overlong forms and surrogates are not UTF-8.
    EXPECT_EQ(EncodeLine("\xC0\xAF|\xED\xA0\x80"), "??|???\r\n");
}

TEST(ExportTextTest, TextFileCollectsEncodedLines)
{
    ExportTextFile file;
    // Each call appends one encoded line, so the contents are the two lines in order.
    file.WriteTextLine("one");
    file.WriteTextLine("two\xC3\xA9");
    EXPECT_EQ(file.Contents(), "one\r\ntwo\xE9\r\n");
}

} // namespace
} // namespace tolve

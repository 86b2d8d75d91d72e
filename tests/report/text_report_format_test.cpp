// The fixed-width idiom of the text report: padding, the width of every
// table row, flags at their limits, long values pushing the row, and the
// 17-character coordinate fields.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "geometry/run_time_error.h"
#include "report/text_report_sink.h"
#include "report/text_report_writer.h"

namespace tolve {
namespace {

using W = TextReportWriter;

double JustAbove(double limit) { return std::nextafter(limit, std::numeric_limits<double>::infinity()); }

TEST(TextReportPadLeft, FillsOnTheLeftAndNeverShortens)
{
    EXPECT_EQ(W::PadLeft("abcde", 9, " "), "    abcde");
    EXPECT_EQ(W::PadLeft("abcdefghi", 9, " "), "abcdefghi");
    EXPECT_EQ(W::PadLeft("abcdefghijk", 9, " "), "abcdefghijk");
    EXPECT_EQ(W::PadLeft("abcde", 0, " "), "abcde");
    EXPECT_EQ(W::PadLeft("abcde", -9, " "), "    abcde");
    EXPECT_EQ(W::PadLeft("ab", 5, "*#"), "***ab");
    EXPECT_EQ(W::PadLeft("", 3, " "), "   ");
    EXPECT_EQ(W::PadLeft("abc", 3, ""), "abc");
    EXPECT_THROW(W::PadLeft("ab", 3, ""), RunTimeError);
}

// Every row without a flag has its documented width; every column ends in
// a blank.
TEST(TextReportRows, RowsHaveTheirWidths)
{
    const std::string sveh = W::FormatSVehAccRow(250, 45.5, 20.25, 48.123, 3.5, 20, 0.01234, 12.6);
    EXPECT_EQ(sveh.size(), 95u);
    EXPECT_EQ(sveh, "       250         45.500         20.250        48.123        3.500        0.01234"
                    "          13 ");
    EXPECT_EQ((std::string(25, ' ') + sveh).size(), 120u);

    const std::string rear = W::FormatRearEndAccRow(1, 5200, 1800, 2, 60, 45.5, 52.25, 0.123456, 1234.5);
    EXPECT_EQ(rear.size(), 131u);
    EXPECT_EQ(rear, "      1        5200                1800              2            60            45.500"
                    "          52.250         0.12346        1235 ");

    const std::string entCir = W::FormatEntCirAccRow(1, 3, 900, 60, 33.25, 41.5, 1.2, 30.5, 25.75, 2.25, 150.125);
    EXPECT_EQ(entCir.size(), 132u);
    EXPECT_EQ((std::string(7, ' ') + entCir).size(), 139u);
    // 1.2 rad in degrees with the report's pi: 68.7549354...
    EXPECT_NE(entCir.find(" 68.755 "), std::string::npos);

    const std::string exitCir = W::FormatExitCirAccRow(2, 4, 350, 70, 28.5, 35.25, 0.5, 20.125);
    EXPECT_EQ(exitCir.size(), 86u);
    EXPECT_EQ((std::string(7, ' ') + exitCir).size(), 93u);

    const std::string side = W::FormatSideSwipeAccRow(400, 1200, 30.5, 35.25, 45.125, -2.5, 0.25, 0.00321, 310.4);
    EXPECT_EQ(side.size(), 122u);
    EXPECT_EQ((std::string(23, ' ') + side).size(), 145u);
    EXPECT_EQ(side, "      400           1200         30.500         35.250         45.125       -2.500"
                    "       0.250        0.00321         310 ");
}

// A value equal to its limit is not flagged; one just above it is, although
// both print alike. A flag shifts nothing after it; a flag after the last
// column lengthens the row by four.
TEST(TextReportRows, FlagsAtTheirLimitsAndJustAbove)
{
    struct Case {
        const char* name;
        std::string atLimit;
        std::string above;
        std::string mark;
        std::size_t width;
        bool last; // the flag follows the last column
    };
    const Case cases[] = {
        {"single vehicle dS 20", W::FormatSVehAccRow(1, 2, 3, 4, 20, 20, 0.1, 5),
         W::FormatSVehAccRow(1, 2, 3, 4, JustAbove(20), 20, 0.1, 5), "*** ", 95, false},
        {"rear-end Sa 60", W::FormatRearEndAccRow(1, 2, 3, 1, 60, 5, 60, 0.1, 5),
         W::FormatRearEndAccRow(1, 2, 3, 1, 60, 5, JustAbove(60), 0.1, 5), "*** ", 131, false},
        {"entering Sr 50", W::FormatEntCirAccRow(1, 2, 3, 60, 5, 6, 0.5, 50, 8, 9, 10),
         W::FormatEntCirAccRow(1, 2, 3, 60, 5, 6, 0.5, JustAbove(50), 8, 9, 10), "### ", 132, false},
        {"entering Pe 300", W::FormatEntCirAccRow(1, 2, 3, 60, 5, 6, 0.5, 7, 8, 9, 300),
         W::FormatEntCirAccRow(1, 2, 3, 60, 5, 6, 0.5, 7, 8, 9, JustAbove(300)), "*** ", 132, true},
        {"exiting Sr 35", W::FormatExitCirAccRow(1, 2, 3, 60, 5, 6, 0.5, 35),
         W::FormatExitCirAccRow(1, 2, 3, 60, 5, 6, 0.5, JustAbove(35)), "*** ", 86, true},
        {"sideswipe df 0.7", W::FormatSideSwipeAccRow(1, 2, 3, 4, 5, 6, 0.7, 0.1, 5),
         W::FormatSideSwipeAccRow(1, 2, 3, 4, 5, 6, JustAbove(0.7), 0.1, 5), "*** ", 122, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.atLimit.size(), c.width);
        EXPECT_EQ(c.atLimit.find("***"), std::string::npos);
        EXPECT_EQ(c.atLimit.find("###"), std::string::npos);
        EXPECT_EQ(c.above.size(), c.width + (c.last ? 4 : 0));
        const std::size_t mark = c.above.find(c.mark);
        ASSERT_NE(mark, std::string::npos);
        EXPECT_EQ(c.above.substr(0, mark), c.atLimit.substr(0, mark));
        if (!c.last) {
            // The flag stands in place of the blanks before the next column.
            EXPECT_EQ(c.atLimit.substr(mark, 4), "    ");
            EXPECT_EQ(c.above.substr(mark + 4), c.atLimit.substr(mark + 4));
        } else {
            EXPECT_EQ(c.above, c.atLimit + c.mark);
        }
    }
}

// The rows the sections use with one-digit legs, and with leg 10: a leg
// number of three characters overfills the two-character first column and
// moves the rest of the row one place right.
TEST(TextReportRows, TenLegsShiftByOne)
{
    const std::string entCir9 = W::FormatEntCirAccRow(9, 3, 900, 60, 33.25, 41.5, 1.2, 30.5, 25.75, 2.25, 150.125);
    const std::string entCir10 = W::FormatEntCirAccRow(10, 3, 900, 60, 33.25, 41.5, 1.2, 30.5, 25.75, 2.25, 150.125);
    EXPECT_EQ(entCir10.size(), entCir9.size() + 1);
    EXPECT_EQ(entCir10.substr(3), entCir9.substr(2));
    const std::string exit9 = W::FormatExitCirAccRow(9, 4, 350, 70, 28.5, 35.25, 0.5, 20.125);
    const std::string exit10 = W::FormatExitCirAccRow(10, 4, 350, 70, 28.5, 35.25, 0.5, 20.125);
    EXPECT_EQ(exit10.size(), exit9.size() + 1);
    EXPECT_EQ(exit10.substr(3), exit9.substr(2));
    // The to-leg column has room for 10.
    EXPECT_EQ(W::FormatExitCirAccRow(9, 10, 350, 70, 28.5, 35.25, 0.5, 20.125).size(), 86u);
}

TEST(TextReportRows, LongValuesPushTheRestOfTheRow)
{
    const std::string normal = W::FormatSVehAccRow(250, 45.5, 20.25, 48.123, 3.5, 20, 0.01234, 12.6);
    const std::string wide = W::FormatSVehAccRow(250, 99999999, 20.25, 48.123, 3.5, 20, 0.01234, 12.6);
    // "99999999.000 " is 13 characters, in a column of 15: still fits.
    EXPECT_EQ(wide.size(), 95u);
    const std::string wider = W::FormatSVehAccRow(250, 1234567890123.0, 20.25, 48.123, 3.5, 20, 0.01234, 12.6);
    EXPECT_EQ(wider.size(), 95u + 3);
    EXPECT_EQ(wider.substr(26 + 3), normal.substr(26));
}

TEST(TextReportFields, SeventeenCharacterCoordinates)
{
    EXPECT_EQ(W::Field17(99999999), "99999999.00000000");
    EXPECT_EQ(W::Field17(99999999).size(), 17u);
    EXPECT_EQ(W::Field17(12.5), "      12.50000000");
    EXPECT_EQ(W::Field17(-0.000000004), "       0.00000000");
    EXPECT_EQ(W::Field17(-0.000000005), "      -0.00000001");
    EXPECT_EQ(W::Field17(123456789.25), "123456789.25000000");
    EXPECT_EQ(W::Field17(-12345678.5), "-12345678.50000000");
    EXPECT_THROW(W::Field17(std::nan("")), RunTimeError);
}

TEST(TextReportSink, ControlCharactersBecomeBlanks)
{
    TextBufferSink sink;
    sink.WriteTextLine("Data file:    /p/a\rb\nc\td\x7f" "e\xc2\x85" "f\xc3\xa9.rnd");
    sink.WriteTextLine("");
    EXPECT_EQ(sink.Contents(), "Data file:    /p/a b c d e f\xc3\xa9.rnd\r\n\r\n");
}

} // namespace
} // namespace tolve

/*
 * Checks the exact text that each Exporter writer method produces, by writing into an in-memory
 * ExportTextFile and splitting its contents with Lines, which also fails the test on any line
 * break other than CR LF. The fixture's exporter, file and edge list are shared by all calls
 * within one test, so each test builds its text up call by call. An export centre set with Centre
 * is added to each X and Y written after it. Edge lists built with AddArc and AddLine go through
 * WriteEdgeList, which writes one string per element and names it after the given label, the
 * element kind and its number.
 */
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/export_fixtures.h"
#include "export/export_text.h"
#include "export/exporter.h"
#include "geometry/constants.h"

namespace tolve {
namespace {

using ExportTest::AddArc;
using ExportTest::AddLine;
using ExportTest::Lines;
using Text = std::vector<std::string>;

class ExportStringsTest : public ::testing::Test {
protected:
    // Splits the whole file anew on each call, so a test sees the header, model and string lines
    // together in the order they were written.
    Text Written() const { return Lines(file.Contents()); }
    // Sets the point added to every coordinate written afterwards: with (500, 700), a point at (1,
    // 2) is written as 501 and 702, and a point at the origin lands on the centre itself.
    void Centre(double x, double y)
    {
        exporter.ExportCentre().SetX(x);
        exporter.ExportCentre().SetY(y);
    }
    // The lines of the list's strings whose text begins with `start`.
    Text LinesStartingWith(const std::string& start) const
    {
        Text found;
        for (const std::string& line : Written()) {
            // rfind from position 0 can only match at the start, so this is a prefix test.
            if (line.rfind(start, 0) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }

    Exporter exporter;
    ExportTextFile file;
    EdgeListClass list;
};

TEST_F(ExportStringsTest, FileHeader)
{
    exporter.SetDataFilename("/jobs/Main St.rnd");
    exporter.WriteFileHeader(file);
    const Text lines = Written();
    // Three lines: the project path after a comment prefix, the current time, and the -999 that
    // stands in every z column below.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "//Export from TOLVE project:    /jobs/Main St.rnd");
    // The time changes with each run, so only its shape is checked.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(//\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << lines[1];
    EXPECT_EQ(lines[2], "null -999");
}

TEST_F(ExportStringsTest, NamesNeverBreakTheFileSyntax)
{
    // Each of the three names holds a CR LF, a double quote and a brace.
    exporter.SetDataFilename("/jobs/evil\r\n}\"name.rnd");
    exporter.WriteFileHeader(file);
    exporter.WriteModelHeader(file, "TOLVE EXPORT GEOMETRY a\"b\nc");
    exporter.WriteLineString(file, {}, {}, "x\"}\r\n{y", "red", "1");
    const Text lines = Written();
    // Three header lines, the two model lines and the thirteen lines of a two-point line string:
    // no name adds a line of its own.
    ASSERT_EQ(lines.size(), 3u + 2u + 13u);
    // The header is a comment line: its CR LF turns into two blanks but the double quote stays,
    // while the quoted names below also turn the double quote into an apostrophe.
    EXPECT_EQ(lines[0], "//Export from TOLVE project:    /jobs/evil  }\"name.rnd");
    EXPECT_EQ(lines[4], "  name \"TOLVE EXPORT GEOMETRY a'b c\"");
    EXPECT_EQ(lines[6], "  name      \"x'}  {y\"");
}

TEST_F(ExportStringsTest, ModelHeaderAndCentrePoint)
{
    Centre(500, 700);
    exporter.WriteModelHeader(file, "TOLVE EXPORT GEOMETRY Main St");
    // A point at the origin is written at the export centre itself; this string uses Super,
    // breakline point and an unquoted colour, unlike the line strings.
    exporter.WriteCentrePoint(file, {0, 0, 0});
    EXPECT_EQ(Written(), (Text{
                             "model  {",
                             "  name \"TOLVE EXPORT GEOMETRY Main St\"",
                             "string Super {",
                             "  name      \"Centre Point\"",
                             "  chainage  0",
                             "  breakline point",
                             "  colour    orange",
                             "  style     1",
                             "",
                             "  data_3d {",
                             "         500.00000000      700.00000000 -999",
                             "  }",
                             "}",
                         }));
}

TEST_F(ExportStringsTest, LineStringAtTheOrigin)
{
    // No centre is set, so coordinates are written unmoved in 17-character fields.
    exporter.WriteLineString(file, {0, 0, 0}, {10.5, -3, 0}, "Leg 1", "grey 105", "1");
    EXPECT_EQ(Written(), (Text{
                             "string super {",
                             "  name      \"Leg 1\"",
                             "  chainage  0",
                             "  breakline line",
                             "  colour    \"grey 105\"",
                             "  style     1",
                             "",
                             "  closed 0",
                             "  data_3d {",
                             "       0.00000000        0.00000000 -999",
                             "      10.50000000       -3.00000000 -999",
                             "  }",
                             "}",
                         }));
}

TEST_F(ExportStringsTest, CoordinatesAreMovedByTheExportCentreAndLongOnesWrittenWhole)
{
    Centre(500, 700);
    // (-12346178.5, 300) moved by (500, 700) gives (-12345678.5, 1000); the first needs 18
    // characters and is written whole, pushing the rest of the row right.
    exporter.WriteLineString(file, {1, 2, 0}, {-12346178.5, 300, 0}, "L", "red", "1");
    const Text lines = Written();
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[9], "     501.00000000      702.00000000 -999");
    EXPECT_EQ(lines[10], "-12345678.50000000     1000.00000000 -999");
}

TEST_F(ExportStringsTest, CircleString)
{
    Centre(500, 700);
    // The circle's centre is moved like any point, while the radius is written as given in a
    // 13-character field.
    exporter.WriteCircleString(file, {0, 0, 0}, 17, "CENTRE Edge", "grey 105", "1");
    EXPECT_EQ(Written(), (Text{
                             "string circle {",
                             "  name      \"CENTRE Edge\"",
                             "  chainage  0",
                             "  breakline line",
                             "  colour    \"grey 105\"",
                             "  style     1",
                             "",
                             "  interval 1",
                             "  chord_arc 0.1",
                             "  radius    17.00000000",
                             "  xcentre      500.00000000 ycentre      700.00000000 zcentre -999",
                             "}",
                         }));
}

TEST_F(ExportStringsTest, TextString)
{
    Centre(500, 700);
    // Text size 1 becomes worldsize and the position (1, -2) is moved to (501, 698); unlike the
    // other strings, this one quotes its style and writes Line with a capital.
    exporter.WriteTextString(file, "approach 3", 1, {1, -2, 0}, "Leg text", "grey 105", "1");
    EXPECT_EQ(Written(), (Text{
                             "string text {",
                             "  name      \"Leg text\"",
                             "  chainage  0",
                             "  breakline Line",
                             "  colour    \"grey 105\"",
                             "  style     \"1\"",
                             "",
                             "  worldsize 1",
                             "  textstyle \"1\"",
                             "  angle 0",
                             "  x_factor 1",
                             "  slant 0",
                             "  Raise 0",
                             "  text_colour \"grey 105\"",
                             "  justify \"bottom-centre\"",
                             "  ",
                             "  X      501.00000000",
                             "  Y      698.00000000",
                             "  z -999",
                             "  text \"approach 3\"",
                             "}",
                         }));
}

TEST_F(ExportStringsTest, ArcElement)
{
    Centre(500, 700);
    // Anticlockwise from bearing 0 to bearing pi/2 the long way round.
    AddArc(list, 1, 2, 17, 0, HalfPi, false);
    // StartAngle 0 and EndAngle pi/2: swept clockwise from pi/2 round to 0 this covers 3pi/2, so
    // the arc is major and, being anticlockwise, has direction -1 and a negative radius; its start
    // (1, 19) and end (18, 2) are written moved by (500, 700).
    exporter.WriteEdgeList(file, list, "LEG 1 EntLeftEdges", "red", "1");
    EXPECT_EQ(Written(), (Text{
                             "string super {",
                             "  name      \"LEG 1 EntLeftEdges Arc 1\"",
                             "  chainage  0",
                             "  breakline line",
                             "  colour    \"red\"",
                             "  style     1",
                             "// Arc direction: -1",
                             "// Start angle  :        0.00000000",
                             "// End angle    :        1.57079633",
                             "// Centre  X Y  :      501.00000000      702.00000000",
                             "  closed 0",
                             "  data_3d {",
                             "       501.00000000      719.00000000 -999",
                             "       518.00000000      702.00000000 -999",
                             "  }",
                             "  radius_data {",
                             "   -17.00000000 0",
                             "  }",
                             "  major_data {",
                             "    t t",
                             "  }",
                             "}",
                         }));
}

TEST_F(ExportStringsTest, FullCircleElement)
{
    Centre(500, 700);
    ArcEdgeClass& circle = AddArc(list, 0, 0, 17, 0, 0, true);
    // Angles two pi apart mark a full circle, written as a circle string with its radius and
    // centre and no points; this clockwise one reports direction 1.
    circle.SetStartAngle(TwoPi);
    circle.SetEndAngle(0);
    exporter.WriteEdgeList(file, list, "CENTRE CentreIsland", "red", "1");
    EXPECT_EQ(Written(), (Text{
                             "string circle {",
                             "  name      \"CENTRE CentreIsland Circle 1\"",
                             "  chainage  0",
                             "  breakline line",
                             "  colour    \"red\"",
                             "  style     1",
                             "// Arc direction: 1",
                             "// Start angle  :        6.28318531",
                             "// End angle    :        0.00000000",
                             "// Centre  X Y  :      500.00000000      700.00000000",
                             "  interval 1",
                             "  chord_arc 0.1",
                             "  radius    17.00000000",
                             "  xcentre      500.00000000 ycentre      700.00000000 zcentre -999",
                             "}",
                         }));
}

TEST_F(ExportStringsTest, ListOfTwoLinesAndThreeArcsNamesItsStringsInOrder)
{
    AddLine(list, 0, 0, 1, 0);
    AddLine(list, 1, 0, 2, 0);
    // Clockwise from bearing 0 to pi/2: a quarter arc.
    AddArc(list, 0, 0, 10, 0, HalfPi, true);
    ArcEdgeClass& circle = AddArc(list, 0, 0, 10, 0, 0, true);
    circle.SetStartAngle(TwoPi);
    circle.SetEndAngle(0);
    AddArc(list, 0, 0, 10, Pi, HalfPi, false);
    exporter.WriteEdgeList(file, list, "L", "red", "1");
    // The arcs share one count with the full circle, so the circle, the second arc element, is
    // Circle 2 and the next arc Arc 3; lines are counted apart.
    EXPECT_EQ(LinesStartingWith("  name "), (Text{
                                                "  name      \"L Line 1\"",
                                                "  name      \"L Line 2\"",
                                                "  name      \"L Arc 1\"",
                                                "  name      \"L Circle 2\"",
                                                "  name      \"L Arc 3\"",
                                            }));
    // Only the full circle becomes a circle string; every other element is a super string.
    EXPECT_EQ(LinesStartingWith("string "),
              (Text{"string super {", "string super {", "string super {", "string circle {", "string super {"}));
}

TEST_F(ExportStringsTest, EmptyListWritesNothing)
{
    // An empty list writes no lines at all, not even for the label.
    exporter.WriteEdgeList(file, list, "L", "red", "1");
    EXPECT_TRUE(file.Contents().empty());
}

TEST_F(ExportStringsTest, SignedRadiusAndMajorFlagOfTheFourArcCases)
{
    struct Case {
        const char* what;
        double bs, be;
        bool clockwise;
        const char* radius;
        const char* major;
    };
    // Minor and major swap with the sense: clockwise from 0 to 3pi/2 covers three quarters,
    // anticlockwise from 0 to 3pi/2 the one remaining quarter. The radius sign follows only the
    // sense, and a half circle counts as minor either way.
    const Case cases[] = {
        {"clockwise minor", 0, HalfPi, true, "    10.00000000 0", "    f f"},
        {"clockwise major", 0, ThreeHalfPi, true, "    10.00000000 0", "    t t"},
        {"anticlockwise minor", 0, ThreeHalfPi, false, "   -10.00000000 0", "    f f"},
        {"anticlockwise major", 0, HalfPi, false, "   -10.00000000 0", "    t t"},
        {"clockwise half", 0, Pi, true, "    10.00000000 0", "    f f"},
        {"anticlockwise half", 0, Pi, false, "   -10.00000000 0", "    f f"},
    };
    for (const Case& c : cases) {
        ExportTextFile caseFile;
        EdgeListClass one;
        AddArc(one, 3, 4, 10, c.bs, c.be, c.clockwise);
        exporter.WriteEdgeList(caseFile, one, "A", "red", "1");
        const Text lines = Lines(caseFile.Contents());
        ASSERT_EQ(lines.size(), 22u) << c.what;
        EXPECT_EQ(lines[16], c.radius) << c.what;
        EXPECT_EQ(lines[19], c.major) << c.what;
    }
}

TEST_F(ExportStringsTest, FullCircleTolerance)
{
    struct Case {
        double start, end;
        bool circle;
    };
    // A pair counts as a circle when the angles differ by two pi within a tolerance lying between
    // 0.000009 and 0.00002, in either order; equal angles give an arc of zero sweep.
    const Case cases[] = {
        {6.28318530717958, 0, true},
        {0, 6.28318530717958, true},
        {6.28318530717958 - 0.000009, 0, true},
        {0, 6.28318530717958 - 0.000009, true},
        {6.28318530717958 - 0.00002, 0, false},
        {1.0, 1.0, false},
    };
    for (const Case& c : cases) {
        ExportTextFile caseFile;
        EdgeListClass one;
        // Start and end both at bearing 0, so only the stored angles differ between the cases.
        ArcEdgeClass& arc = AddArc(one, 0, 0, 10, 0, 0, true);
        arc.SetStartAngle(c.start);
        arc.SetEndAngle(c.end);
        exporter.WriteEdgeList(caseFile, one, "A", "red", "1");
        const Text lines = Lines(caseFile.Contents());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], c.circle ? "string circle {" : "string super {") << c.start << " " << c.end;
        if (!c.circle) {
            // Start and end point coincide: the centre lies on the chord.
            ASSERT_EQ(lines.size(), 22u);
            EXPECT_EQ(lines[19], "    f f");
        }
    }
}

TEST_F(ExportStringsTest, CircleDirectionIsTakenPerElement)
{
    ArcEdgeClass& clockwise = AddArc(list, 0, 0, 17, 0, 0, true);
    clockwise.SetStartAngle(TwoPi);
    clockwise.SetEndAngle(0);
    // Start point at bearing 0 and end point just short of 2 pi, at their
    // own angles: StartPoint to EndPoint runs anticlockwise.
    ArcEdgeClass& anticlockwise = AddArc(list, 0, 0, 17, 0, TwoPi - 1e-6, false);
    // Raising EndAngle from 2pi - 1e-6 to 2pi puts the angles exactly two pi apart, so this
    // element is a circle too, while its StartAngle stays 0.
    anticlockwise.SetEndAngle(TwoPi);
    // ArcDirection reports 1 or 2; the file writes 2 as -1.
    ASSERT_EQ(clockwise.ArcDirection(), 1);
    ASSERT_EQ(anticlockwise.ArcDirection(), 2);
    exporter.WriteEdgeList(file, list, "C", "red", "1");
    // Each circle string carries its own element's direction.
    EXPECT_EQ(LinesStartingWith("// Arc direction: "), (Text{"// Arc direction: 1", "// Arc direction: -1"}));
    // The stored radius, no sign.
    EXPECT_EQ(LinesStartingWith("  radius  "), (Text{"  radius    17.00000000", "  radius    17.00000000"}));
}

TEST_F(ExportStringsTest, StraightElementsAreLineStringsNamedAsArcs)
{
    Centre(500, 700);
    // A radius of plus or minus StraightRadius marks a straight: either sign gives a plain
    // two-point line string with no angle comments, radius or major data, yet its name still
    // counts it as Arc 1.
    for (double r : {StraightRadius, -StraightRadius}) {
        ExportTextFile caseFile;
        EdgeListClass one;
        ArcEdgeClass& straight = AddArc(one, 0, 0, 10, 0, HalfPi, true);
        straight.SetRadius(r);
        straight.Centre().SetX(0);
        exporter.WriteEdgeList(caseFile, one, "P", "blue", "1");
        // Start (0, 10) and end (10, 0), at bearings 0 and pi/2, moved to (500, 710) and (510,
        // 700).
        EXPECT_EQ(Lines(caseFile.Contents()), (Text{
                                                  "string super {",
                                                  "  name      \"P Arc 1\"",
                                                  "  chainage  0",
                                                  "  breakline line",
                                                  "  colour    \"blue\"",
                                                  "  style     1",
                                                  "",
                                                  "  closed 0",
                                                  "  data_3d {",
                                                  "     500.00000000      710.00000000 -999",
                                                  "     510.00000000      700.00000000 -999",
                                                  "  }",
                                                  "}",
                                              }))
            << r;
    }
}

} // namespace
} // namespace tolve

/*
 * Tests the attribute block the exporter writes for a roundabout. Each test fills the fixture's
 * RoundaboutDataClass, mostly through AddLeg, and then calls Block. Block has the exporter write
 * its model attributes into an ExportTextFile and splits the contents into lines. The tests check
 * those lines in three ways: whole, through a group cut out by Group, by single lines with
 * Contains, or as runs of lines joined into one string. Spacing and indentation are part of the
 * checked output, so every expected string must match character for character, leading blanks
 * included.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/export_fixtures.h"
#include "export/export_text.h"
#include "export/exporter.h"
#include "model/roundabout_data.h"

namespace tolve {
namespace {

using ExportTest::Lines;
using Text = std::vector<std::string>;

// Each test gets a fresh exporter and fresh data. A test changes either one and then calls Block,
// as often as it needs.
class ExportAttributesTest : public ::testing::Test {
protected:
    // Each call writes into a new file, so repeated calls inside one test do not pile up output
    // from earlier calls; the island-edge loop relies on this.
    Text Block()
    {
        ExportTextFile file;
        exporter.WriteModelAttributes(file, data);
        return Lines(file.Contents());
    }
    // The lines from the one equal to `first` up to the next line with the
    // same indent as it.
    static Text Group(const Text& lines, const std::string& first)
    {
        const auto begin = std::find(lines.begin(), lines.end(), first);
        // A missing first line fails the test, but the function still returns an empty group. The
        // caller's comparison then fails, and nothing is read from the end iterator.
        EXPECT_NE(begin, lines.end()) << first;
        if (begin == lines.end()) {
            return {};
        }
        // The indent is the count of leading blanks. For example, "            group {" gives 12,
        // so the closer searched for is 12 blanks followed by "}".
        const std::size_t indent = first.find_first_not_of(' ');
        const std::string closer = std::string(indent, ' ') + "}";
        // The search starts after the opening line. Inner groups are indented further, so their
        // closers never match the outer group's closer.
        const auto end = std::find(begin + 1, lines.end(), closer);
        // The closer is kept in the result. If no closer turns up, the group runs to the last
        // line.
        return Text(begin, end == lines.end() ? end : end + 1);
    }
    static bool Contains(const Text& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // AddLeg appends a leg and fetches it by the count of legs, which is its 1-based number. The
    // expected outputs show what the type codes mean: 3 is entrance and exit, 2 is exit, 1 is
    // entrance, and 0 is none.
    LegClass& AddLeg(int16_t type, double bearing)
    {
        data.AddLeg();
        LegClass& leg = *data.Leg(data.NoOfLegs());
        leg.SetLegType(type);
        leg.SetLegBearing(bearing);
        return leg;
    }

    Exporter exporter;
    RoundaboutDataClass data;
};

// With no legs, only the default centre values appear. The speed and flow groups then hold just
// their header lines. The block opens at two blanks of indent and ends with a bare "}" for which
// it writes no matching opener.
TEST_F(ExportAttributesTest, RoundaboutWithoutLegs)
{
    EXPECT_EQ(Block(), (Text{
                           "  attributes {",
                           "    group {",
                           "      name \"TOLVE\"",
                           "      attributes {",
                           "        group {",
                           "          name \"Geometry\"",
                           "          attributes {",
                           "            group {",
                           "              name \"Centre\"",
                           "              attributes {",
                           "                real    \"Radius\"   10",
                           "                real    \"Road width\"   7",
                           "                integer    \"Number of lanes\"   1",
                           "                text    \"Centre Island Edge Type\"   \"Kerb\"",
                           "                real    \"Export Centre x\"          0.00000000",
                           "                real    \"Export Centre y\"          0.00000000",
                           "              }",
                           "            }",
                           "          }",
                           "        }",
                           "        group {",
                           "          name \"Speed Environment\"",
                           "          attributes {",
                           "            text    \"Note 00\"   \"Leg Number - Speed Environment (km/h)\"",
                           "          }",
                           "        }",
                           "        group {",
                           "          name \"Traffic Volumes\"",
                           "          attributes {",
                           "            text    \"Title\"   \"Annual Average Daily Traffic Flow (veh/d)\"",
                           "            group {",
                           "              name \"Row Header\"",
                           "              attributes {",
                           "                text    \"Col 01\"   \"To Leg Number\"",
                           "              }",
                           "            }",
                           "          }",
                           "        }",
                           "      }",
                           "    }",
                           "  }",
                           "}",
                       }));
}

// The island edge type is checked as code-to-word pairs: 1 gives Kerb, 2 gives Edge Line, and both
// 0 and 7 give None.
TEST_F(ExportAttributesTest, IslandEdgeTypeWordsAndExportCentre)
{
    // The export centre belongs to the exporter, not to the data, so it holds across every pass of
    // the loop. Its coordinates are right-aligned in a field of 20 characters with 8 decimals. For
    // example, "     312456.78900000" is 5 blanks plus 15 characters, and "        -12.50000000"
    // is 8 blanks plus 12.
    exporter.ExportCentre().SetX(312456.789);
    exporter.ExportCentre().SetY(-12.5);
    const std::pair<int16_t, const char*> words[] = {{1, "Kerb"}, {2, "Edge Line"}, {0, "None"}, {7, "None"}};
    for (const auto& [type, word] : words) {
        data.CentreArea().SetCentreIslandEdgeType(type);
        const Text lines = Block();
        EXPECT_TRUE(Contains(lines, std::string("                text    \"Centre Island Edge Type\"   \"") + word + "\""))
            << type;
        EXPECT_TRUE(Contains(lines, "                real    \"Export Centre x\"     312456.78900000"));
        EXPECT_TRUE(Contains(lines, "                real    \"Export Centre y\"        -12.50000000"));
    }
}

// Only leg 01 is compared, and it is compared whole. The values it never sets show their defaults:
// road widths of 5, exit radii of 75, and 100 for each curve value that was not set.
TEST_F(ExportAttributesTest, LegsOfEveryKind)
{
    LegClass& both = AddLeg(3, 0);
    // This radius is written in full as 99999999, not in exponent form.
    both.SetEntRightRadius(99999999);
    both.SetEntLeftRadius(30.25);
    both.SetEntNoOfLanes(2);
    both.AddEntReverseCurve();
    both.AddEntReverseCurve();
    both.EntReverseCurve(1)->SetRightRadius(120);
    both.EntReverseCurve(2)->SetLeftLength(33.5);
    LegClass& exitOnly = AddLeg(2, 90);
    exitOnly.AddEntReverseCurve(); // held, but a leg without approach writes no curve group
    LegClass& entryOnly = AddLeg(1, 180);
    entryOnly.SetLegOffset(-1.5);
    entryOnly.AddEntReverseCurve();
    AddLeg(0, 270);
    data.SetSpeedEnviro(1, 60);
    data.SetSpeedEnviro(2, 80);
    data.SetSpeedEnviro(3, 70.5);
    data.SetSpeedEnviro(4, 50);
    data.SetTrafficFlow(1, 1, 7);
    data.SetTrafficFlow(1, 2, 12.5);
    data.SetTrafficFlow(3, 2, 1.0 / 3.0);
    const Text lines = Block();

    // This step finds the "Leg 01" name line and moves back one line to the "group {" that opens
    // it. Group is called on the lines from there onward, so its search finds that opener first
    // and returns up to the closer at 12 blanks.
    const Text leg1 = Group(Text(std::find(lines.begin(), lines.end(), "              name \"Leg 01\"") - 1, lines.end()),
                            "            group {");
    // The curve groups follow the approach lines in the order the curves were added. Curve 1
    // carries its right radius of 120, and curve 2 carries its left length of 33.5.
    EXPECT_EQ(leg1, (Text{
                        "            group {",
                        "              name \"Leg 01\"",
                        "              attributes {",
                        "                real    \"Bearing of leg (degrees)\"   0",
                        "                real    \"Offset from Centre\"   0",
                        "                text    \"Leg Type\"   \"Entrance and Exit\"",
                        "                real    \"Width of Approach Road\"   5",
                        "                integer    \"Number of Approach Lanes\"   2",
                        "                real    \"Offset of Approach Road from median axis\"   0",
                        "                real    \"Approach Right Radius\"   99999999",
                        "                real    \"Approach Left Radius\"   30.25",
                        "                integer    \"Number of Preceeding Approach Curves\"   2",
                        "                real    \"Width of Exit Road\"   5",
                        "                integer    \"Number of Exit Lanes\"   1",
                        "                real    \"Offset of Exit Road from median axis\"   0",
                        "                real    \"Exit Right Radius\"   75",
                        "                real    \"Exit Left Radius\"   75",
                        "                group {",
                        "                  name \"Preceeding Curve 01\"",
                        "                  attributes {",
                        "                    real    \"Right Edge Radius\"   120",
                        "                    real    \"Right Edge Length\"   100",
                        "                    real    \"Left Edge Radius\"   100",
                        "                    real    \"Left Edge Length\"   100",
                        "                  }",
                        "                }",
                        "                group {",
                        "                  name \"Preceeding Curve 02\"",
                        "                  attributes {",
                        "                    real    \"Right Edge Radius\"   100",
                        "                    real    \"Right Edge Length\"   100",
                        "                    real    \"Left Edge Radius\"   100",
                        "                    real    \"Left Edge Length\"   33.5",
                        "                  }",
                        "                }",
                        "              }",
                        "            }",
                    }));
}

// This uses the same four legs as LegsOfEveryKind, but leg 03 has a bearing of 180.5, and the
// checks cover the other legs and the speed and flow tables.
TEST_F(ExportAttributesTest, ExitOnlyEntryOnlyAndNoneLegs)
{
    AddLeg(3, 0);
    LegClass& exitOnly = AddLeg(2, 90);
    exitOnly.AddEntReverseCurve();
    LegClass& entryOnly = AddLeg(1, 180.5);
    entryOnly.SetLegOffset(-1.5);
    entryOnly.AddEntReverseCurve();
    AddLeg(0, 270);
    data.SetSpeedEnviro(1, 60);
    data.SetSpeedEnviro(2, 80);
    data.SetSpeedEnviro(3, 70.5);
    data.SetSpeedEnviro(4, 50);
    data.SetTrafficFlow(1, 1, 7);
    data.SetTrafficFlow(1, 2, 12.5);
    data.SetTrafficFlow(3, 2, 1.0 / 3.0);
    const Text lines = Block();
    // The lines are joined with newlines so that a run of several lines can be found as one
    // string. That proves the lines are adjacent and in that order, which Contains cannot do.
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }

    // Leg 02: departure only, five departure values, no curve group.
    EXPECT_NE(text.find("              name \"Leg 02\"\n"
                        "              attributes {\n"
                        "                real    \"Bearing of leg (degrees)\"   90\n"
                        "                real    \"Offset from Centre\"   0\n"
                        "                text    \"Leg Type\"   \"Exit\"\n"
                        "                real    \"Width of Exit Road\"   5\n"
                        "                integer    \"Number of Exit Lanes\"   1\n"
                        "                real    \"Offset of Exit Road from median axis\"   0\n"
                        "                real    \"Exit Right Radius\"   75\n"
                        "                real    \"Exit Left Radius\"   75\n"
                        "              }\n"),
              std::string::npos);
    // Leg 03: approach only, with its one curve.
    EXPECT_NE(text.find("                real    \"Bearing of leg (degrees)\"   180.5\n"
                        "                real    \"Offset from Centre\"   -1.5\n"
                        "                text    \"Leg Type\"   \"Entrance\"\n"
                        "                real    \"Width of Approach Road\"   5\n"
                        "                integer    \"Number of Approach Lanes\"   1\n"
                        "                real    \"Offset of Approach Road from median axis\"   0\n"
                        "                real    \"Approach Right Radius\"   50\n"
                        "                real    \"Approach Left Radius\"   50\n"
                        "                integer    \"Number of Preceeding Approach Curves\"   1\n"
                        "                group {\n"
                        "                  name \"Preceeding Curve 01\"\n"),
              std::string::npos);
    // Leg 04: neither carriageway.
    EXPECT_NE(text.find("                text    \"Leg Type\"   \"None\"\n"
                        "              }\n"
                        "            }\n"),
              std::string::npos);
    // Speeds: "-" for the departure-only leg, the stored value otherwise.
    EXPECT_NE(text.find("            text    \"Leg 01\"   \"60\"\n"
                        "            text    \"Leg 02\"   \"-\"\n"
                        "            text    \"Leg 03\"   \"70.5\"\n"
                        "            text    \"Leg 04\"   \"50\"\n"),
              std::string::npos);
    // Header row and the flow rows: a flow only from an approach to a
    // departure, the diagonal included; 0 on a valid pair stays 0.
    EXPECT_NE(text.find("                text    \"Col 01\"   \"To Leg Number\"\n"
                        "                text    \"Col 02\"   \"1\"\n"
                        "                text    \"Col 03\"   \"2\"\n"
                        "                text    \"Col 04\"   \"3\"\n"
                        "                text    \"Col 05\"   \"4\"\n"),
              std::string::npos);
    // In row 02 every value is "-", because leg 2 has no approach. Columns 04 and 05 are "-" in
    // every row, because legs 3 and 4 are not departures. Row 03, column 02 shows "0" because that
    // pair is valid but its flow was never set. The value 1/3 appears with 15 significant digits.
    const char* rows[] = {
        "              name \"Row 01\"\n              attributes {\n"
        "                text    \"Col 01\"   \"From Leg # 1 ->\"\n"
        "                text    \"Col 02\"   \"7\"\n                text    \"Col 03\"   \"12.5\"\n"
        "                text    \"Col 04\"   \"-\"\n                text    \"Col 05\"   \"-\"\n",
        "              name \"Row 02\"\n              attributes {\n"
        "                text    \"Col 01\"   \"From Leg # 2 ->\"\n"
        "                text    \"Col 02\"   \"-\"\n                text    \"Col 03\"   \"-\"\n"
        "                text    \"Col 04\"   \"-\"\n                text    \"Col 05\"   \"-\"\n",
        "              name \"Row 03\"\n              attributes {\n"
        "                text    \"Col 01\"   \"From Leg # 3 ->\"\n"
        "                text    \"Col 02\"   \"0\"\n                text    \"Col 03\"   \"0.333333333333333\"\n"
        "                text    \"Col 04\"   \"-\"\n                text    \"Col 05\"   \"-\"\n",
        "              name \"Row 04\"\n              attributes {\n"
        "                text    \"Col 01\"   \"From Leg # 4 ->\"\n"
        "                text    \"Col 02\"   \"-\"\n                text    \"Col 03\"   \"-\"\n"
        "                text    \"Col 04\"   \"-\"\n                text    \"Col 05\"   \"-\"\n",
    };
    // Each row is searched on its own, so the order of the rows relative to one another is not
    // checked.
    for (const char* row : rows) {
        EXPECT_NE(text.find(row), std::string::npos) << row;
    }
    // The block ends with the six closers, from 10 blanks to none.
    ASSERT_GE(lines.size(), 6u);
    // The closers step down in indent from 10 blanks to 0, two at a time.
    EXPECT_EQ(Text(lines.end() - 6, lines.end()),
              (Text{"          }", "        }", "      }", "    }", "  }", "}"}));
}

// Ten legs of type 3 are added with bearings from 0 to 324 in steps of 36. Leg, row and column
// numbers take two digits, while the leg number inside a row label does not.
TEST_F(ExportAttributesTest, TenLegsAreNumberedWithTwoDigits)
{
    for (int k = 0; k < 10; ++k) {
        AddLeg(3, 36.0 * k);
    }
    const Text lines = Block();
    EXPECT_TRUE(Contains(lines, "              name \"Leg 01\""));
    EXPECT_TRUE(Contains(lines, "              name \"Leg 10\""));
    EXPECT_TRUE(Contains(lines, "              name \"Row 10\""));
    // The header's column 01 holds "To Leg Number", so leg k falls in column k + 1, and leg 10
    // falls in column 11.
    EXPECT_TRUE(Contains(lines, "                text    \"Col 11\"   \"10\""));
    EXPECT_TRUE(Contains(lines, "                text    \"Col 01\"   \"From Leg # 10 ->\""));
    // Leg 10 is a departure for every row, and no flows are set, so each of the ten rows shows "0"
    // in column 11. The header's column 11 reads "10", so it does not add to the count.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "                text    \"Col 11\"   \"0\""), 10);
}

} // namespace
} // namespace tolve

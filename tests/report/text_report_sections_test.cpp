// The sections of the text report on hand-made accident records: which
// records and elements give rows, what the totals sum, which per-leg cells
// each section assigns, the input sections with unusual legs and ten legs,
// and the geometry listings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/edge_list.h"
#include "geometry/run_time_error.h"
#include "model/centre_area.h"
#include "report/report_numbers.h"
#include "report/text_report_writer.h"
#include "report_fixtures.h"

namespace tolve {
namespace {

using namespace report_test;
using ReportNumbers::FormatWhole;
using ReportNumbers::Format5;

// Collects every line the writer hands over, in order, so a test can index the output by position
// and search it.
class LineSink : public TextLineSink {
public:
    void WriteTextLine(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

std::size_t CountStartingWith(const std::vector<std::string>& lines, const std::string& prefix)
{
    // A match at position 0 is the only one rfind(prefix, 0) can report, so this counts true
    // prefixes; an empty prefix would count every line.
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

std::vector<std::string> Containing(const std::vector<std::string>& lines, const std::string& part)
{
    // Copies of the lines that hold part anywhere, kept in output order; used where the expected
    // text sits in the middle of a row.
    std::vector<std::string> out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                 [&](const std::string& l) { return l.find(part) != std::string::npos; });
    return out;
}

struct SectionFixture : FixtureReport {
    // Each call builds a new writer over the shared data and runs one section through a
    // member-function pointer. Nothing held by the writer carries over between calls, but cells a
    // section assigns in data stay visible to later sections and to Cell.
    LineSink Write(void (TextReportWriter::*section)(TextLineSink&))
    {
        TextReportWriter writer(data, "/projects/Site 4.rnd", "/projects/TOLVE Report Site 4.txt");
        LineSink sink;
        (writer.*section)(sink);
        return sink;
    }
    // A reference into the per-leg totals table in data, which the sections fill as they run.
    const LegAccCell& Cell(int leg, AccidentType type) { return data.LegAccTotals.Cell(leg, type); }
};

// With no records of any kind, each of these five sections writes no line at all, not even a
// heading or a total.
TEST(TextReportSections, EmptyRecordListsWriteNothing)
{
    SectionFixture f;
    for (auto section : {&TextReportWriter::WriteSVehAccSection, &TextReportWriter::WriteRearEndAccSection,
                         &TextReportWriter::WriteEntCirAccSection, &TextReportWriter::WriteExitCirAccSection,
                         &TextReportWriter::WriteSideSwipeAccSection}) {
        EXPECT_TRUE(f.Write(section).lines.empty());
    }
}

TEST(TextReportSections, SingleVehicleRowsSumsAndCells)
{
    SectionFixture f;
    // All three records of leg 1 share one "Leg Number" heading, as the count of headings below
    // shows.
    f.AddSVeh(1, 2, 2, 500, 100);                               // arrivals once, then its own rows
    f.AddSVeh(1, 3, 2, 500, 0);                                 // no rows of its own, nothing summed
    SVehAccClass& second = f.AddSVeh(1, 4, 2, 500, 100);        // rows of its own
    // nextafter gives the smallest double above 20, so the value prints as 20.000 yet is flagged:
    // the flag tests the stored value, not the rounded text.
    second.CirAcc(1)->SetDS(std::nextafter(20.0, 100.0));       // flagged although it prints 20.000
    f.AddSVeh(2, 1, 1, 0, 0);                                   // a leg without traffic
    // SVehAcc(4) is the leg 2 record added just above; its rate gets neither a heading nor a cell
    // value, because that leg carries no traffic.
    f.Acc().SVehAcc(4)->ArrivalAcc(1)->SetAccRate(0.5);
    const LineSink out = f.Write(&TextReportWriter::WriteSVehAccSection);
    const std::vector<std::string>& lines = out.lines;

    EXPECT_EQ(CountStartingWith(lines, "    Leg Number : "), 1u);
    EXPECT_EQ(CountStartingWith(lines, "    Leg Number : 1"), 1u);
    EXPECT_EQ(CountStartingWith(lines, "    Preceeding Curve 1   "), 1u);
    EXPECT_EQ(CountStartingWith(lines, "    Approach             "), 1u);
    EXPECT_EQ(CountStartingWith(lines, "    Circulating to Leg 2 "), 1u);
    EXPECT_EQ(CountStartingWith(lines, "    Departing to Leg   2 "), 1u);
    // The second record of leg 1 was added with a zero last argument and gives no circulating row.
    EXPECT_EQ(CountStartingWith(lines, "    Circulating to Leg 3 "), 0u);
    EXPECT_EQ(CountStartingWith(lines, "    Circulating to Leg 4 "), 1u);
    EXPECT_EQ(CountStartingWith(lines, "    Vehicle paths are in right lane."), 1u);
    // Every row kind has a fixed width of 120 characters, so flags and widened values must not
    // change the width.
    for (const std::string& l : lines) {
        if (l.rfind("    Preceeding", 0) == 0 || l.rfind("    Approach ", 0) == 0 || l.rfind("    Circulating", 0) == 0 ||
            l.rfind("    Departing", 0) == 0) {
            EXPECT_EQ(l.size(), 120u) << l;
        }
    }
    const std::vector<std::string> flagged = Containing(lines, "***    ");
    // Only the leg 4 circulating row is flagged; the other rows hold values at or under their
    // limits.
    ASSERT_EQ(flagged.size(), 1u);
    EXPECT_EQ(flagged[0].rfind("    Circulating to Leg 4 ", 0), 0u);
    EXPECT_NE(flagged[0].find(" 20.000 *** "), std::string::npos);

    // Leg 1: arrivals 0.01 + 0.02 before the giveway line, then 0.001 +
    // 0.002 for each of the two movements with traffic after it.
    const double prior = f.data.Costs.SVeh_PriorToGivewayLineAccCost;
    const double after = f.data.Costs.SVeh_AfterTheGivewayLineAccCost;
    // Worked numbers: rate = 0.03 + 0.006 = 0.036. In the cost, the arrival rates are priced with
    // the cost before the giveway line and the rest with the cost after it.
    const double rate = 0.03 + 0.006;
    const double cost = 0.03 * prior + 0.006 * after;
    const std::vector<std::string> totals = Containing(lines, "Total: ");
    // A leg total and then the grand total. With one leg carrying traffic both show the same
    // figures. The 91 blanks plus "Total: " and the 85 blanks plus "Grand Total: " both reach
    // column 98, so the two labels end in the same place.
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0], std::string(91, ' ') + "Total: " + TextReportWriter::PadLeft(Format5(rate), 9) +
                             TextReportWriter::PadLeft(FormatWhole(cost), 12));
    EXPECT_EQ(totals[1], std::string(85, ' ') + "Grand Total: " + TextReportWriter::PadLeft(Format5(rate), 9) +
                             TextReportWriter::PadLeft(FormatWhole(cost), 12));
    EXPECT_DOUBLE_EQ(f.Cell(1, AccidentType::SingleVehicle).Rate, rate);
    EXPECT_DOUBLE_EQ(f.Cell(1, AccidentType::SingleVehicle).Cost, cost);
    EXPECT_EQ(f.Cell(2, AccidentType::SingleVehicle).Rate, 0);
    // The section closes with a rule of 116 asterisks.
    EXPECT_EQ(lines.back(), std::string(116, '*'));

    // Written a second time into a sink that keeps nothing, the cells stay.
    DiscardingTextSink none;
    TextReportWriter(f.data, "", "").WriteSVehAccSection(none);
    // The rate is still 0.036, not twice that, so writing a section sets the cells again rather
    // than adding to them.
    EXPECT_DOUBLE_EQ(f.Cell(1, AccidentType::SingleVehicle).Rate, rate);
}

TEST(TextReportSections, NoTrafficGivesHeadingsAndZeroTotalsOnly)
{
    SectionFixture f;
    f.AddSVeh(1, 2, 1, 0, 0);
    // The comma operator adds an empty record and then yields a pointer to it, record 1. Its rate
    // of 0.7 is set but no entering flow is, so the record is passed over.
    EntCirAccClass* entCir = (f.Acc().AddEntCirAcc(), f.Acc().EntCirAcc(1));
    entCir->SetFromLeg(1);
    entCir->SetAccRate(0.7);
    f.AddSideSwipe(1, 2, 1, 0, 0);

    const std::vector<std::string> sveh = f.Write(&TextReportWriter::WriteSVehAccSection).lines;
    EXPECT_EQ(CountStartingWith(sveh, "    Leg Number"), 0u);
    ASSERT_EQ(Containing(sveh, "Total: ").size(), 1u);
    // No leg gives a heading or its own "Total:" line; only the grand total remains, with zero
    // rate and cost.
    EXPECT_EQ(Containing(sveh, "Total: ")[0], std::string(85, ' ') + "Grand Total:   0.00000           0");

    const std::vector<std::string> ent = f.Write(&TextReportWriter::WriteEntCirAccSection).lines;
    EXPECT_EQ(CountStartingWith(ent, "  Leg Number"), 0u);
    EXPECT_EQ(CountStartingWith(ent, "  Total Roundabout Entering/Circulating Vehicle Accident Rate : 0.00000 acc/yr"),
              1u);
    EXPECT_EQ(CountStartingWith(ent, "  Total Roundabout Entering/Circulating Vehicle Accident Cost : 0 $/yr"), 1u);
    // The passed-over record leaves the leg 1 cell at 0, despite its 0.7 rate.
    EXPECT_EQ(f.Cell(1, AccidentType::EntCir).Rate, 0);

    const std::vector<std::string> side = f.Write(&TextReportWriter::WriteSideSwipeAccSection).lines;
    EXPECT_EQ(CountStartingWith(side, "    Leg Number"), 0u);
    ASSERT_EQ(Containing(side, "Total: ").size(), 1u);
    // The sideswipe grand total is indented 110 blanks, against 85 for single vehicle, because its
    // rows are wider.
    EXPECT_EQ(Containing(side, "Total: ")[0], std::string(110, ' ') + "Grand Total:   0.00000           0");
}

TEST(TextReportSections, OneCirculatingLaneHasNoLaneNotes)
{
    SectionFixture f;
    // With a single circulating lane the lane note is left out. Each section still writes its
    // other lines, as the check that the output is not empty shows.
    f.Data().CentreArea().SetNoOfCirculatingLanes(1);
    f.AddSVeh(1, 2, 1, 500, 100);
    f.AddRearEnd(1, 500, 50, 0.1);
    EntCirAccClass* entCir = (f.Acc().AddEntCirAcc(), f.Acc().EntCirAcc(1));
    entCir->SetFromLeg(1);
    entCir->SetQa(500);
    for (auto section : {&TextReportWriter::WriteSVehAccSection, &TextReportWriter::WriteRearEndAccSection,
                         &TextReportWriter::WriteEntCirAccSection}) {
        const std::vector<std::string> lines = f.Write(section).lines;
        EXPECT_FALSE(lines.empty());
        EXPECT_TRUE(Containing(lines, "Vehicle paths are in right lane").empty());
    }
}

TEST(TextReportSections, RearEndFirstRecordOfEachLegOnly)
{
    SectionFixture f;
    f.AddRearEnd(1, 500, 55, 0.1);
    // Only the first record of a leg is used. The 0.5 of this record is in no row and in no total.
    f.AddRearEnd(1, 500, 55, 0.5); // a second record of leg 1: passed over
    // Leg 2 has no traffic, so it gets no row, but its 0.2 still counts in the total and in its
    // cell.
    f.AddRearEnd(2, 0, 55, 0.2);   // no traffic: no row, yet summed
    // A value just over 60 prints as 60.000 with the "***" flag, as in the single-vehicle section.
    f.AddRearEnd(3, 300, std::nextafter(60.0, 100.0), 0.3);
    const std::vector<std::string> lines = f.Write(&TextReportWriter::WriteRearEndAccSection).lines;
    const double cost = f.data.Costs.RearEndAccCost;

    std::vector<std::string> rows;
    // The data rows start after the 132-character "=" rule. They run while lines still begin with
    // six blanks, up to a Total line or another rule.
    const auto rule = std::find(lines.begin(), lines.end(), std::string(132, '='));
    ASSERT_NE(rule, lines.end());
    for (auto at = rule + 1; at != lines.end() && at->rfind("      ", 0) == 0 && at->find("Total") == std::string::npos &&
                             at->find("=====") == std::string::npos;
         ++at) {
        rows.push_back(*at);
    }
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].size(), 131u);
    EXPECT_EQ(rows[0].substr(0, 8), "      1 ");
    EXPECT_EQ(rows[1].substr(0, 8), "      3 ");
    EXPECT_EQ(rows[1].size(), 131u);
    EXPECT_NE(rows[1].find("60.000 ***"), std::string::npos);
    const std::string total = Containing(lines, "Total: ").at(0);
    // Worked numbers: 0.1 + 0.2 + 0.3 = 0.6. The 102 blanks, "Total: " and the fields of 9 and 13
    // come to 131 characters, the width of a row.
    EXPECT_EQ(total, std::string(102, ' ') + "Total: " + TextReportWriter::PadLeft(Format5(0.6), 9) +
                         TextReportWriter::PadLeft(FormatWhole(0.6 * cost), 13));
    // The column underline is one character wider than a data row, at 132.
    EXPECT_EQ(Containing(lines, "===========  ===========").at(0).size(), 132u);
    EXPECT_DOUBLE_EQ(f.Cell(1, AccidentType::RearEnd).Rate, 0.1);
    EXPECT_DOUBLE_EQ(f.Cell(2, AccidentType::RearEnd).Rate, 0.2);
    EXPECT_DOUBLE_EQ(f.Cell(3, AccidentType::RearEnd).Cost, 0.3 * cost);
}

TEST(TextReportSections, EnteringCirculatingBlocksRowsAndFlags)
{
    SectionFixture f;
    f.Acc().AddEntCirAcc();
    EntCirAccClass& leg1 = *f.Acc().EntCirAcc(1);
    leg1.SetFromLeg(1);
    leg1.SetQa(500);
    leg1.SetRa(40.5);
    leg1.SetSa(50);
    leg1.SetSra(20.25);
    leg1.SetTga(3.5);
    leg1.SetAccRate(0.125);
    // Appends one conflict path to the leg 1 record and fills it, with Rc fixed at 20. The path
    // just added has the index NoOfConflictPaths(), since indices start at 1.
    auto addPath = [&](int16_t from, int16_t to, double qc, double sc, double tm, double sr, double pe) {
        leg1.AddConflictPath();
        EntCirAccDetailClass& p = *leg1.ConflictPath(leg1.NoOfConflictPaths());
        p.SetFromLeg(from);
        p.SetToLeg(to);
        p.SetQc(qc);
        p.SetSc(sc);
        p.SetRc(20);
        p.SetTm(tm);
        p.SetSr(sr);
        p.SetPe(pe);
    };
    // Sr just above 50 gets the "###" flag in the middle of the row; Pe just above 300 gets the
    // trailing "***" flag.
    addPath(3, 2, 200, 36, 4, std::nextafter(50.0, 100.0), std::nextafter(300.0, 400.0));
    // A path without circulating flow gives no row, even with its other values set.
    addPath(4, 1, 0, 30, 4, 10, 10);        // no circulating flow: no row
    addPath(2, 3, 100, 0, 999999999, 10, 10); // standing vehicle
    f.Acc().AddEntCirAcc();
    EntCirAccClass& leg2 = *f.Acc().EntCirAcc(2);
    leg2.SetFromLeg(2);
    // The leg 2 record has a rate of 0.7 but no entering flow. It gets no "Leg Number" block and
    // adds nothing to the total.
    leg2.SetAccRate(0.7); // no entering flow: passed over

    const std::vector<std::string> lines = f.Write(&TextReportWriter::WriteEntCirAccSection).lines;
    EXPECT_EQ(CountStartingWith(lines, "  Leg Number : "), 1u);
    EXPECT_EQ(CountStartingWith(lines, "  85th Percentile Speed \\ Entry speed : 50.000 km/h"), 1u);
    const std::vector<std::string> rows = Containing(lines, "       3       2 ");
    ASSERT_EQ(rows.size(), 1u);
    // The flags make this row four characters longer than the 139 of a plain row.
    EXPECT_EQ(rows[0].size(), 139u + 4);
    // dG = 4 / 3.6 * 36 = 40 m, after the "### " flag of Sr.
    EXPECT_NE(rows[0].find(" 50.000 ###" + std::string(6, ' ') + "40.000 "), std::string::npos);
    // The row ends in the Pe value with its "***" flag and a trailing blank.
    EXPECT_EQ(rows[0].substr(rows[0].size() - 13), " 300.000 *** ");
    const std::vector<std::string> standing = Containing(lines, "       2       3 ");
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_EQ(standing[0].size(), 139u + 3); // the travel time overfills its column by 3
    EXPECT_NE(standing[0].find(" 0.000 999999999.000 "), std::string::npos);
    EXPECT_TRUE(Containing(lines, "       4       1 ").empty());
    // The leg line and the section total both show only the 0.125 of leg 1.
    EXPECT_EQ(CountStartingWith(lines, "  Accident Rate for leg : 0.12500 acc/yr"), 1u);
    EXPECT_EQ(CountStartingWith(lines, "  Total Roundabout Entering/Circulating Vehicle Accident Rate : 0.12500 acc/yr"),
              1u);
    EXPECT_DOUBLE_EQ(f.Cell(1, AccidentType::EntCir).Rate, 0.125);
    EXPECT_EQ(f.Cell(2, AccidentType::EntCir).Rate, 0);
}

TEST(TextReportSections, ExitingCirculatingSkipsRecordsWithoutCirculatingFlow)
{
    SectionFixture f;
    // Adds an exit-circulating record from leg 1 with fixed Rc, Sc and Sra, and returns it so
    // paths can be added to it.
    auto addRecord = [&](int16_t toLeg, double qc, double rate) -> ExitCirAccClass& {
        f.Acc().AddExitCirAcc();
        ExitCirAccClass& r = *f.Acc().ExitCirAcc(f.Acc().NoOfExitCirAcc());
        r.SetFromLeg(1);
        r.SetToLeg(toLeg);
        r.SetQc(qc);
        r.SetRc(25);
        r.SetSc(33);
        r.SetSra(21);
        r.SetAccRate(rate);
        return r;
    };
    // Without circulating flow this record is skipped: no heading, and its 0.5 counts nowhere.
    addRecord(2, 0, 0.5);
    // The circulating path ends at leg 3, past the exit its conflicts leave by.
    const int16_t exit3 = f.Data().GetPrevLeg(3);
    ExitCirAccClass& record = addRecord(3, 400, 0.25);
    // Every conflict path of the record leaves by exit3, the leg that GetPrevLeg gives for leg 3.
    auto addPath = [&](int16_t from, double qe, double sr) {
        record.AddConflictPath();
        ExitCirAccDetailClass& p = *record.ConflictPath(record.NoOfConflictPaths());
        p.SetFromLeg(from);
        p.SetToLeg(exit3);
        p.SetQe(qe);
        p.SetRc(18);
        p.SetSc(30);
        p.SetSr(sr);
    };
    addPath(1, 100, 35);
    // A path without exiting flow gives no row.
    addPath(2, 0, 40);
    // Sr just above 35 is flagged, while a value of exactly 35 in the first path is not.
    addPath(4, 50, std::nextafter(35.0, 40.0));

    const std::vector<std::string> lines = f.Write(&TextReportWriter::WriteExitCirAccSection).lines;
    const RoundaboutDataClass& data = f.Data();
    const std::string to = "       " + std::to_string(exit3) + " ";
    EXPECT_EQ(CountStartingWith(lines, "  Departure Leg Number : "), 1u);
    // The single heading names the departure leg exit3, not the record's from-leg or to-leg.
    EXPECT_EQ(CountStartingWith(lines, "  Departure Leg Number : " + std::to_string(exit3)), 1u);
    const std::vector<std::string> plain = Containing(lines, "       1" + to);
    const std::vector<std::string> flagged = Containing(lines, "       4" + to);
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(flagged.size(), 1u);
    EXPECT_EQ(plain[0].size(), 93u);
    // A flagged row is the 93-character plain row followed by "*** ".
    EXPECT_EQ(flagged[0], flagged[0].substr(0, 93) + "*** ");
    EXPECT_TRUE(Containing(lines, "       2" + to).empty());
    EXPECT_EQ(CountStartingWith(lines, "  Total Roundabout Exiting/ Circulating Vehicle Accident Rate : 0.25000 acc/yr"),
              1u);
    // The section closes with 101 asterisks and one blank.
    EXPECT_EQ(lines.back(), std::string(101, '*') + " ");
    // The record's rate goes only to the cell of its departure leg; the other legs' cells add up
    // to zero.
    EXPECT_DOUBLE_EQ(f.Cell(exit3, AccidentType::ExitCir).Rate, 0.25);
    double others = 0;
    for (int leg = 1; leg <= data.NoOfLegs(); ++leg) {
        others += leg == exit3 ? 0 : f.Cell(leg, AccidentType::ExitCir).Rate;
    }
    EXPECT_EQ(others, 0);
}

// The walk back to the exit's departure leg stops after one round: with no
// leg that has a departure carriageway the section fails instead of looping.
TEST(TextReportSections, ExitLegWalkStopsAfterOneRound)
{
    SectionFixture f;
    f.Acc().AddExitCirAcc();
    ExitCirAccClass& record = *f.Acc().ExitCirAcc(1);
    record.SetFromLeg(1);
    record.SetToLeg(3);
    record.SetQc(400);
    for (int16_t leg = 1; leg <= f.Data().NoOfLegs(); ++leg) {
        // Every leg is set to type 1 before the section is written.
        f.Data().Leg(leg)->SetLegType(1);
    }
    // The section must throw RunTimeError here rather than return normally.
    EXPECT_THROW(f.Write(&TextReportWriter::WriteExitCirAccSection), RunTimeError);
}

TEST(TextReportSections, SideSwipeApproachRowsNeedSeveralEntryLanes)
{
    SectionFixture f;
    // A leg with only one entry lane gets no approach or preceding-curve rows.
    f.AddSideSwipe(2, 3, 1, 500, 100); // leg 2 has one entry lane
    f.AddSideSwipe(1, 2, 2, 500, 100); // leg 1 has two
    f.AddSideSwipe(1, 3, 2, 500, 0);   // no rows of its own, rates still summed
    // SideSwipeAcc(2) is the leg 1 record towards leg 2. A value of exactly 0.7 is not flagged;
    // the next double above it is, so the test is a strict "greater than".
    f.Acc().SideSwipeAcc(2)->CirAcc(1)->SetFnc(0.7);
    f.Acc().SideSwipeAcc(2)->DepartAcc(1)->SetFnc(std::nextafter(0.7, 1.0));
    const std::vector<std::string> lines = f.Write(&TextReportWriter::WriteSideSwipeAccSection).lines;
    const double cost = f.data.Costs.SideSwipeAccCost;

    EXPECT_EQ(CountStartingWith(lines, "    Leg Number : "), 2u);
    EXPECT_EQ(CountStartingWith(lines, "  Approach             "), 1u);
    EXPECT_EQ(CountStartingWith(lines, "  Preceeding Curve 1   "), 1u);
    EXPECT_EQ(CountStartingWith(lines, "  Circulating to Leg 3 "), 1u);
    EXPECT_EQ(CountStartingWith(lines, "  Circulating to Leg 2 "), 1u);
    for (const std::string& l : lines) {
        if (l.rfind("  Approach", 0) == 0 || l.rfind("  Preceeding", 0) == 0 || l.rfind("  Circulating", 0) == 0 ||
            l.rfind("  Departing", 0) == 0) {
            // Every sideswipe row has a fixed width of 145 characters.
            EXPECT_EQ(l.size(), 145u) << l;
        }
    }
    const std::string atLimit = Containing(lines, "  Circulating to Leg 2 ").at(0);
    const std::string above = Containing(lines, "  Departing to Leg   2 ").at(0);
    EXPECT_EQ(atLimit.find("***"), std::string::npos);
    EXPECT_NE(above.find(" 0.700 ***    0.00200 "), std::string::npos);

    const std::vector<std::string> totals = Containing(lines, "Total: ");
    // Two leg totals and the grand total. The first total belongs to leg 2, whose record was added
    // first.
    ASSERT_EQ(totals.size(), 3u);
    auto totalLine = [](int blanks, const char* label, double rate, double c) {
        return std::string(static_cast<std::size_t>(blanks), ' ') + label +
               TextReportWriter::PadLeft(Format5(rate), 9) + TextReportWriter::PadLeft(FormatWhole(c), 12);
    };
    // Worked numbers: leg 2 gives 0.003 and leg 1 gives 0.036, which includes the rates of the
    // record that has no rows. The grand total is 0.039, and 116 + "Total: " meets 110 + "Grand
    // Total: " at the same column.
    EXPECT_EQ(totals[0], totalLine(116, "Total: ", 0.003, 0.003 * cost));
    EXPECT_EQ(totals[1], totalLine(116, "Total: ", 0.036, 0.036 * cost));
    EXPECT_EQ(totals[2], totalLine(110, "Grand Total: ", 0.039, 0.039 * cost));
    EXPECT_DOUBLE_EQ(f.Cell(2, AccidentType::SideSwipe).Rate, 0.003);
    EXPECT_DOUBLE_EQ(f.Cell(1, AccidentType::SideSwipe).Rate, 0.036);
}

TEST(TextReportSections, OtherAccidentsRowsOnlyForLegsWithARate)
{
    SectionFixture f;
    for (int leg = 1; leg <= 4; ++leg) {
        // The cells are filled with 9 first, so the test shows that the section overwrites them.
        f.data.LegAccTotals.Assign(leg, AccidentType::Other, 9, 9);
    }
    const std::vector<std::string> empty = f.Write(&TextReportWriter::WriteOtherAccSection).lines;
    // Without records the section still writes its 11 heading lines and 5 closing lines, including
    // a zero total, and sets each leg's cell to zero.
    EXPECT_EQ(empty.size(), 11u + 5u);
    EXPECT_EQ(empty[10], "  " + std::string(53, '='));
    EXPECT_EQ(empty[12], "       Total:          0.00000                   0");
    for (int leg = 1; leg <= 4; ++leg) {
        EXPECT_EQ(f.Cell(leg, AccidentType::Other).Rate, 0);
        EXPECT_EQ(f.Cell(leg, AccidentType::Other).Cost, 0);
    }

    auto addOther = [&](int16_t from, int16_t to, double rate) {
        f.Acc().AddOtherAcc();
        OtherAccClass& r = *f.Acc().OtherAcc(f.Acc().NoOfOtherAcc());
        r.SetFromLeg(from);
        r.SetToLeg(to);
        r.SetAccRate(rate);
    };
    addOther(1, 2, 0.01);
    addOther(1, 3, 0.02);
    // A record with a zero rate gives no row for leg 2.
    addOther(2, 1, 0);
    addOther(3, 1, 0.04);
    const std::vector<std::string> lines = f.Write(&TextReportWriter::WriteOtherAccSection).lines;
    const double cost = f.data.Costs.OtherAccCost;
    // Two rows, one for leg 1 (0.01 + 0.02 = 0.03) and one for leg 3 (0.04).
    ASSERT_EQ(lines.size(), 11u + 2u + 5u);
    // A row is the leg right-aligned in 10 characters, then rate and cost each right-aligned in
    // 20, for a width of 50.
    EXPECT_EQ(lines[11], TextReportWriter::PadLeft("1", 10) + TextReportWriter::PadLeft("0.03000", 20) +
                             TextReportWriter::PadLeft(FormatWhole(0.03 * cost), 20));
    EXPECT_EQ(lines[12].substr(0, 10), "         3");
    EXPECT_EQ(lines[11].size(), 50u);
    EXPECT_EQ(lines[14].size(), 50u);
    // The total is 0.03 + 0.04 = 0.07.
    EXPECT_EQ(lines[14].substr(0, 30), "       Total:          0.07000");
    EXPECT_DOUBLE_EQ(f.Cell(3, AccidentType::Other).Cost, 0.04 * cost);
}

// The totals refill the per-leg cells themselves: the same tables whether
// or not the accident sections were written before them, and nothing of the
// refill pass in the lines.
TEST(TextReportSections, TotalsDoNotDependOnEarlierSections)
{
    SectionFixture f;
    f.AddSVeh(1, 2, 1, 500, 100);
    f.AddRearEnd(2, 500, 50, 0.2);
    f.AddSideSwipe(1, 2, 1, 500, 100);
    const std::vector<std::string> fresh = f.Write(&TextReportWriter::WriteAccTotalsSection).lines;
    // The cells are cleared before the accident sections are written, so the second totals table
    // starts from those sections' assignments.
    f.ResetTotals();
    for (auto section : {&TextReportWriter::WriteSVehAccSection, &TextReportWriter::WriteRearEndAccSection,
                         &TextReportWriter::WriteSideSwipeAccSection, &TextReportWriter::WriteOtherAccSection}) {
        f.Write(section);
    }
    const std::vector<std::string> again = f.Write(&TextReportWriter::WriteAccTotalsSection).lines;
    // Equal output shows the totals section recomputes the cells itself.
    EXPECT_EQ(again, fresh);
    ASSERT_EQ(fresh.size(), 10u + 4u + 3u + 4u + 2u + 1u + 4u + 3u + 2u);
    EXPECT_EQ(fresh[2], "    Accident Totals");
    EXPECT_TRUE(Containing(fresh, "Single Vehicle Accidents").empty());
    // Rate rows are 115 characters, the totals line too.
    for (std::size_t i = 10; i < 14; ++i) {
        EXPECT_EQ(fresh[i].size(), 115u);
    }
    EXPECT_EQ(fresh[15].size(), 115u);
    EXPECT_EQ(fresh[15].substr(0, 10), "   Total: ");
    // Row 11 is leg 2. From offset 10 it holds three columns of 15 characters, each value
    // right-aligned: zero, the 0.2 rear-end rate, then zero.
    EXPECT_EQ(fresh[11].substr(10, 45), std::string(15 * 3, ' ').replace(8, 7, "0.00000").replace(23, 7, "0.20000")
                                            .replace(38, 7, "0.00000"));
    EXPECT_EQ(fresh.back(), std::string(101, '*') + " ");
}

// Legs of every kind, an unknown island edge, and the flow matrix.
TEST(TextReportSections, InputSectionsShowLegKinds)
{
    SectionFixture f;
    // Leg 2 gets departure rows but no approach rows; leg 4 gets neither.
    f.Data().Leg(2)->SetLegType(2); // departure only
    f.Data().Leg(4)->SetLegType(0); // neither
    // An edge type the code does not know is listed as "None".
    f.Data().CentreArea().SetCentreIslandEdgeType(7);
    f.Data().SetSpeedEnviro(4, 45.5);
    const std::vector<std::string> geometry = f.Write(&TextReportWriter::WriteGeometrySection).lines;
    EXPECT_EQ(CountStartingWith(geometry, "Centre Island Edge Type :  None"), 1u);
    // Approach widths for legs 1 and 3, departure widths for legs 1 to 3, and curve counts only
    // for the approach legs.
    EXPECT_EQ(CountStartingWith(geometry, "    Width of Approach Road :  "), 2u);
    EXPECT_EQ(CountStartingWith(geometry, "    Width of Departure Road :  "), 3u);
    EXPECT_EQ(CountStartingWith(geometry, "    Number of Preceeding Approach Curves :  "), 2u);

    const std::vector<std::string> flows = f.Write(&TextReportWriter::WriteSpeedFlowSection).lines;
    // Leg 2 has no approach, so its speed shows as "-". Leg 4 shows its 45.5 although it has
    // neither carriageway.
    EXPECT_EQ(flows[8], "                 2                   -");
    EXPECT_EQ(flows[10], "                 4                   45.5");
    const std::string heading = flows[15];
    EXPECT_EQ(heading, "        To Leg Number     1             2             3             4             ");
    EXPECT_EQ(flows[16], "    " + std::string(heading.size(), '='));
    const std::string dash = "-" + std::string(13, ' ');
    // Rows of legs without an approach are all "-", one 14-character cell per to-leg after a
    // 26-character prefix.
    EXPECT_EQ(flows[18], "    From Leg # 2 ->       " + dash + dash + dash + dash);
    EXPECT_EQ(flows[20], "    From Leg # 4 ->       " + dash + dash + dash + dash);
    // Row 1: a flow under every leg with a departure (leg 2 too), "-" under leg 4.
    const std::string row1 = flows[17];
    EXPECT_NE(row1.substr(26, 14), dash);
    EXPECT_NE(row1.substr(26 + 14, 14), dash);
    // The cell under leg 4 is "-" because that leg has no departure.
    EXPECT_EQ(row1.substr(26 + 42, 14), dash);
}

// Ten legs: the speed table stays aligned, the row of from-leg 10 moves its
// cells one place right of the heading's to-leg numbers.
TEST(TextReportSections, TenLegsShiftTheFlowRowOfLegTen)
{
    ReportDataClass data;
    SettingsClass settings;
    LoadProject(SourceDir / "tests" / "data" / "stress_10_legs.rnd", data.RoundaboutCopy, settings);
    ASSERT_EQ(data.RoundaboutCopy.RoundaboutData().NoOfLegs(), 10);
    LineSink sink;
    TextReportWriter(data, "", "").WriteSpeedFlowSection(sink);
    const std::vector<std::string>& lines = sink.lines;
    // Speed rows start at index 7 in leg order. A two-digit leg number starts in the same column
    // as one digit, and the speed still begins at column 37.
    const std::string& speed9 = lines[7 + 8];
    const std::string& speed10 = lines[7 + 9];
    EXPECT_EQ(speed9.substr(0, 18), std::string(17, ' ') + "9");
    EXPECT_EQ(speed10.substr(0, 19), std::string(17, ' ') + "10");
    EXPECT_EQ(speed9.find_first_not_of(' ', 18), 37u);
    EXPECT_EQ(speed10.find_first_not_of(' ', 19), 37u);

    const auto headingAt = std::find_if(lines.begin(), lines.end(),
                                        [](const std::string& l) { return l.rfind("        To Leg Number", 0) == 0; });
    ASSERT_NE(headingAt, lines.end());
    const std::string& heading = *headingAt;
    // Ten cells of 14 after the 26-character prefix, with "10" at the start of the last cell.
    EXPECT_EQ(heading.size(), 26u + 10 * 14);
    EXPECT_EQ(heading.substr(26 + 9 * 14, 2), "10");
    const std::string& row9 = *(headingAt + 10);
    const std::string& row10 = *(headingAt + 11);
    EXPECT_EQ(row9.substr(0, 26), "    From Leg # 9 ->       ");
    EXPECT_EQ(row10.substr(0, 27), "    From Leg # 10 ->       ");
    // "10" makes the row prefix one character longer, so every cell of this row sits one place
    // further right.
    EXPECT_EQ(row10.size(), row9.size() + 1);
    EXPECT_NE(row10[27], ' ');
}

TEST(TextReportListings, ArcsAndLinesOfAnEdgeList)
{
    SectionFixture f;
    TextReportWriter writer(f.data, "", "");
    EdgeListClass list;
    list.AddArcEdge();
    ArcEdgeClass& arc = *list.ArcEdge(1);
    arc.Centre().SetX(1);
    arc.Centre().SetY(2);
    arc.StartPoint().SetX(123456789.5);
    arc.StartPoint().SetY(4);
    arc.EndPoint().SetX(5);
    arc.EndPoint().SetY(6);
    arc.SetStartAngle(1.5);
    arc.SetEndAngle(0.25);
    // The large values test that a number wider than its 17-character field is written in full.
    arc.SetRadius(99999999);
    arc.SetCurveType(1);
    list.AddLineEdge();
    list.LineEdge(1)->EndPoint().SetX(-3);
    list.LineEdge(1)->SetLineType(2);

    LineSink arcs;
    writer.WriteArcList(arcs, list);
    ASSERT_EQ(arcs.lines.size(), 9u);
    // An 18-character number runs past its field and pushes the y value along.
    EXPECT_EQ(arcs.lines[0], "Start x y     : 123456789.50000000        4.00000000");
    EXPECT_EQ(arcs.lines[5], "Radius        : 99999999.00000000");
    // The arc list prints the curve type as a real with 8 decimals; the edge list below prints it
    // as a whole number.
    EXPECT_EQ(arcs.lines[7], "Curve Type    :        1.00000000");
    EXPECT_EQ(arcs.lines[8], "Arc Direction : " + TextReportWriter::Field17(arc.ArcDirection()));

    // With the export centre at the origin shifted and original points agree.
    LineSink atOrigin;
    writer.WriteEdgeList(atOrigin, list, "Arc");
    ASSERT_EQ(atOrigin.lines.size(), 12u);
    // Shifted and original coordinates begin at different columns (16 and 47), and with the
    // default export centre their text agrees.
    EXPECT_EQ(atOrigin.lines[0].substr(16), atOrigin.lines[1].substr(47));
    EXPECT_EQ(atOrigin.lines[3].substr(16), atOrigin.lines[4].substr(47));
    EXPECT_EQ(atOrigin.lines[9], "Curve Type    :                 1");
    EXPECT_EQ(atOrigin.lines[11], "");

    f.data.ExportCentre.SetX(1000);
    f.data.ExportCentre.SetY(-2000);
    LineSink centre;
    writer.WriteEdgeList(centre, list, "Centre");
    ASSERT_EQ(centre.lines.size(), 9u);
    // Worked numbers: the centre is shifted by the export centre, 1 + 1000 = 1001 and 2 - 2000 =
    // -1998, while the original start point is listed unshifted.
    EXPECT_EQ(centre.lines[0], "Centre x y    :     1001.00000000    -1998.00000000");
    EXPECT_EQ(centre.lines[1], "Start xy(Orig)                               : 123456789.50000000        4.00000000");
    EXPECT_EQ(centre.lines[2].size(), 47u + 35u);
    LineSink lines;
    writer.WriteEdgeList(lines, list, "Line");
    // A default line edge starts at the origin, so it lists as (1000, -2000); its end x of -3
    // becomes 997.
    EXPECT_EQ(lines.lines, (std::vector<std::string>{"Start x y     :     1000.00000000    -2000.00000000",
                                                     "End x y       :      997.00000000    -2000.00000000",
                                                     "Line Type     :                 2", ""}));

    EdgeListClass none;
    LineSink empty;
    writer.WriteArcList(empty, none);
    writer.WriteEdgeList(empty, none, "Centre");
    // Kind names are matched case by case, so the lowercase "arc" and "centre" write nothing.
    // "Centre" on an empty list writes nothing either.
    writer.WriteEdgeList(empty, list, "arc");
    writer.WriteEdgeList(empty, list, "centre");
    EXPECT_TRUE(empty.lines.empty());
    writer.WriteEdgeList(empty, none, "Arc");
    writer.WriteEdgeList(empty, none, "Line");
    // "Arc" and "Line" on an empty list each still write their closing blank line.
    EXPECT_EQ(empty.lines, (std::vector<std::string>{"", ""}));
}

} // namespace
} // namespace tolve

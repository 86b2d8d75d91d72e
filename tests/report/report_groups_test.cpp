// The accident table groups: which groups appear and in what order, their
// rows, names, flags and totals, what they write into the per-leg totals,
// and the rules that keep rows in the table of their own leg.

#include <gtest/gtest.h>

#include "geometry/run_time_error.h"
#include "model/centre_area.h"
#include "report/report_numbers.h"
#include "report_fixtures.h"

namespace tolve {
namespace {

using namespace report_test;

// Collects the Name attribute of each group in document order, so a test can compare the whole
// sequence of groups in one check.
std::vector<std::string> GroupNames(const XmlDocument& doc)
{
    std::vector<std::string> names;
    for (XmlNode g : Groups(doc)) {
        names.push_back(g.Attribute("Name"));
    }
    return names;
}

// Splits the group's header text on newlines, dropping one trailing carriage return from each
// piece so either line ending compares alike. Empty lines are kept, and a text ending in a newline
// yields an empty last line: "a\r\n\nb" gives {"a", "", "b"}, and an empty header gives {""}.
std::vector<std::string> HeaderLines(XmlNode group)
{
    std::string text = Child(group, "TableGroupHeader").Content();
    std::vector<std::string> lines;
    std::size_t from = 0;
    // The loop has no condition; the break below ends it only after the final piece, possibly
    // empty, has been pushed.
    for (std::size_t at = text.find('\n'); ; at = text.find('\n', from)) {
        // For the last piece the count is npos, so substr takes everything from `from` to the end
        // of the text.
        std::string line = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        if (at == std::string::npos) {
            break;
        }
        // Steps past the newline so the next search starts on the following line.
        from = at + 1;
    }
    return lines;
}

// One record of every kind, so that every group is written.
void AddOneOfEach(FixtureReport& f)
{
    f.AddRearEnd(1, 1200, 50, 0.1);
    // The entering record gets a Qa of 1200 below, because an entering record with Qa 0 writes no
    // table, as the entering test shows.
    f.Acc().AddEntCirAcc();
    EntCirAccClass& e = *f.Acc().EntCirAcc(1);
    e.SetFromLeg(1);
    e.SetQa(1200);
    f.AddSVeh(1, 2, 1, 1200, 300);
    f.AddSideSwipe(1, 2, 1, 1200, 300);
    f.Acc().AddExitCirAcc();
    f.Acc().ExitCirAcc(1)->SetToLeg(2);
    f.Acc().AddOtherAcc();
    f.Acc().OtherAcc(1)->SetFromLeg(1);
}

// With a record of every kind, the seven groups must come in this fixed order with the totals
// last. With one circulating lane the sideswipe group drops out and six remain.
TEST(ReportGroups, GroupsStandInTheirOrderAndSideswipeOnlyWithSeveralLanes)
{
    FixtureReport f;
    AddOneOfEach(f);
    XmlDocument doc = f.Build();
    EXPECT_EQ(GroupNames(doc),
              (std::vector<std::string>{"Approaching Rear-End Vehicle Accidents",
                                        "Entering / Circulating Vehicle Accidents", "Single Vehicle Accidents",
                                        "SideSwipe Vehicle Accidents", "Exiting / Circulating Vehicle Accidents",
                                        "Other Accidents", "Accident Totals"}));

    FixtureReport single;
    AddOneOfEach(single);
    // Only the lane count differs from the first report, so any change in the groups comes from it
    // alone.
    single.Data().CentreArea().SetNoOfCirculatingLanes(1);
    XmlDocument one = single.Build();
    EXPECT_EQ(GroupNames(one).size(), 6u);
    EXPECT_TRUE(Group(one, "SideSwipe Vehicle Accidents").IsNull());
    // The lane note follows the cost line only with several lanes.
    EXPECT_EQ(HeaderLines(Group(one, "Approaching Rear-End Vehicle Accidents")).back(),
              "Average cost for an Approaching Rear-End Vehicle Accident : $29,600");
    // With the default lane count the lane note is the last header line. The rear-end and single
    // vehicle notes differ only by the final period, so the texts are compared exactly.
    EXPECT_EQ(HeaderLines(Group(doc, "Approaching Rear-End Vehicle Accidents")).back(),
              "    Vehicle paths are in right lane");
    EXPECT_EQ(HeaderLines(Group(doc, "Single Vehicle Accidents")).back(), "    Vehicle paths are in right lane.");

    // Without records a group is left out; other accidents and totals need legs only.
    FixtureReport empty;
    XmlDocument none = empty.Build();
    EXPECT_EQ(GroupNames(none), (std::vector<std::string>{"Other Accidents", "Accident Totals"}));
}

// Only the first rear-end record of each entry leg is used. A first record with Qa 0 writes no
// row, yet its rate and cost still go into the totals.
TEST(ReportGroups, RearEndUsesTheFirstRecordOfEachEntryLeg)
{
    FixtureReport f;
    // A cost of 500 per accident keeps each cost easy to trace: leg 1's rate 0.1 gives Ac 50, and
    // the header prints the cost as "$0,500".
    f.data.Costs.RearEndAccCost = 500;
    f.AddRearEnd(1, 1200, 60, 0.1);
    f.AddRearEnd(1, 999, 99, 5.0); // later records of a leg are ignored
    f.AddRearEnd(1, 999, 99, 5.0);
    f.AddRearEnd(2, 0, 70, 0.2);   // no row, yet counted
    f.AddRearEnd(2, 999, 99, 5.0);
    // An Sa just above 60 prints as 60.000 but carries the *** flag, while leg 1's Sa of exactly
    // 60 does not.
    f.AddRearEnd(3, 800, 60.0000001, 0.3);
    XmlDocument doc = f.Build();
    XmlNode group = Group(doc, "Approaching Rear-End Vehicle Accidents");
    EXPECT_EQ(HeaderLines(group)[4], "Average cost for an Approaching Rear-End Vehicle Accident : $0,500");
    std::vector<XmlNode> tables = Children(group, "Table");
    ASSERT_EQ(tables.size(), 1u);
    // The single rear-end table has no Name attribute, unlike the per-leg tables of other groups.
    EXPECT_EQ(tables[0].AttributeCount(), 0);
    XmlNode rows = Child(tables[0], "Rows");
    XmlNode header = RowsOfType(rows, "Header").at(0);
    // The header row names the flow column Qci while body rows name it Qc; both spellings are
    // checked.
    EXPECT_EQ(Names(header), (std::vector<std::string>{"Leg No.", "Qa", "Qci", "Na", "SE", "Ra", "Sa", "Ar", "Ac"}));
    std::vector<XmlNode> body = RowsOfType(rows, "Body");
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(Names(body[0]), (std::vector<std::string>{"Leg No.", "Qa", "Qc", "Na", "SE", "Ra", "Sa", "Ar", "Ac"}));
    // Qa, Sa and Ar are the values passed to AddRearEnd, and Ac is 0.1 × 500 = 50. Qc, Na, SE and
    // Ra are not among the arguments.
    EXPECT_EQ(Texts(body[0]),
              (std::vector<std::string>{"1", "1200", "400", "2", "70", "45.500", "60.000", "0.10000", "50"}));
    EXPECT_EQ(Texts(body[1])[0], "3");
    EXPECT_EQ(Texts(body[1])[6], "60.000***");
    XmlNode footer = RowsOfType(rows, "Footer").at(0);
    // The totals include leg 2, which has no row: 0.1 + 0.2 + 0.3 = 0.6 acc/yr, and 0.6 × 500 =
    // 300 $/yr.
    EXPECT_EQ(Texts(footer), (std::vector<std::string>{"", "", "", "", "", "", "Total:", "0.60000", "300"}));
    EXPECT_EQ(Names(footer), (std::vector<std::string>{"", "", "", "", "", "", "", "ArT", "AcT"}));
    // Leg 2's first record fills its per-leg cell: rate 0.2 and cost 0.2 × 500 = 100. Leg 4 has no
    // record and stays at 0.
    EXPECT_DOUBLE_EQ(f.data.LegAccTotals.Cell(2, AccidentType::RearEnd).Rate, 0.2);
    EXPECT_DOUBLE_EQ(f.data.LegAccTotals.Cell(2, AccidentType::RearEnd).Cost, 100);
    EXPECT_DOUBLE_EQ(f.data.LegAccTotals.Cell(4, AccidentType::RearEnd).Rate, 0);
}

// One entry leg with five conflict paths covers the speed and parameter flags, the derived
// distance, a path left out, the notes, and a second leg whose Qa of 0 gives no table and no
// totals.
TEST(ReportGroups, EnteringCirculatingFlagsRelativeSpeedAndParameter)
{
    FixtureReport f;
    RoundaboutAccClass& acc = f.Acc();
    acc.AddEntCirAcc();
    EntCirAccClass& leg1 = *acc.EntCirAcc(1);
    leg1.SetFromLeg(1);
    leg1.SetQa(1500);
    leg1.SetRa(30.25);
    leg1.SetSa(41.5);
    leg1.SetSra(12);
    leg1.SetTga(3.5);
    leg1.SetAccRate(0.123456);
    struct Conflict {
        double qc, sc, sr, tm, pe;
    };
    // Each conflict becomes one path. The fourth, with Qc 0, is left out of the table, so five
    // paths give four rows.
    for (const Conflict& c : {Conflict{300, 30, 40, 2, 320}, Conflict{250, 30, 55, 2, 250},
                              Conflict{100, 30, 50, 2, 300}, Conflict{0, 30, 99, 2, 999},
                              Conflict{50, 0, 10, 999999999, 5}}) {
        leg1.AddConflictPath();
        EntCirAccDetailClass& p = *leg1.ConflictPath(leg1.NoOfConflictPaths());
        p.SetFromLeg(4);
        p.SetToLeg(2);
        p.SetQc(c.qc);
        p.SetSc(c.sc);
        p.SetSr(c.sr);
        p.SetTm(c.tm);
        p.SetPe(c.pe);
        // A right angle makes the CrAng column read 90.000.
        p.SetAngle(ReportNumbers::ReportPi / 2);
    }
    acc.AddEntCirAcc();
    acc.EntCirAcc(2)->SetFromLeg(2); // Qa 0: no table, not counted
    acc.EntCirAcc(2)->SetAccRate(7);
    XmlDocument doc = f.Build();
    XmlNode group = Group(doc, "Entering / Circulating Vehicle Accidents");
    EXPECT_EQ(HeaderLines(group)[5], "Average cost for a Entering/ Circulating Vehicle Accident : $70,100");
    std::vector<XmlNode> tables = Children(group, "Table");
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].Attribute("Name"), "Leg Number : 1 - Entering / Circulating Vehicle Accidents");
    EXPECT_EQ(NoteTexts(Child(tables[0], "HeaderNotes")),
              (std::vector<std::string>{"Approaching Traffic Flow : 1500 veh/d", "Entry path radius : 30.250 m",
                                        "85th Percentile Speed \\ entry speed : 41.500 km/h",
                                        "Number of Circulating Lanes : 2", "", "Circulating Paths"}));
    std::vector<XmlNode> body = RowsOfType(Child(tables[0], "Rows"), "Body");
    ASSERT_EQ(body.size(), 4u);
    EXPECT_EQ(Names(body[0]), (std::vector<std::string>{"From", "To", "Qci", "SE", "Rci", "Sci", "CrAng", "Sri",
                                                        "dGi", "tGi", "Pe"}));
    EXPECT_EQ(Texts(body[0])[6], "90.000");
    EXPECT_EQ(Texts(body[0])[7], "40.000");
    // A Pe of 320 is flagged with ***, while 250 and 300 are not.
    EXPECT_EQ(Texts(body[0])[10], "320.000***");
    // An Sr of 55 is flagged with ###, a different mark from the Pe flag, while 40 and 50 are not.
    EXPECT_EQ(Texts(body[1])[7], "55.000###");
    EXPECT_EQ(Texts(body[1])[10], "250.000");
    EXPECT_EQ(Texts(body[2])[7], "50.000");
    EXPECT_EQ(Texts(body[2])[10], "300.000");
    // 30 km/h is 8.333 m/s, and over 2 s that gives 16.667 m.
    EXPECT_EQ(Texts(body[0])[8], "16.667"); // 2 s at 30 km/h
    // The fifth path has Sc 0, so dGi is 0 whatever Tm is, and its huge Tm is printed in full as
    // tGi.
    EXPECT_EQ(Texts(body[3])[8], "0.000");
    EXPECT_EQ(Texts(body[3])[9], "999999999.000");
    // The cost is 0.123456 × 70100 = 8654.3, printed as 8654. The rate is printed with five
    // decimals as 0.12346.
    EXPECT_EQ(NoteTexts(Child(tables[0], "FooterNotes")),
              (std::vector<std::string>{"Average relative 85th percentile speed : 12.000 km/h",
                                        "Average travel time from giveway line : 3.500 seconds",
                                        "Accident Rate for leg : 0.12346 acc/yr", "Accident Cost for leg : 8654 $/yr"}));
    // The group footer equals leg 1's figures because leg 2 adds nothing.
    EXPECT_EQ(NoteTexts(Child(group, "TableGroupFooter")),
              (std::vector<std::string>{
                  "Total Entering/Circulating Vehicle Accident Rate for roundabout : 0.12346 acc/yr",
                  "Total Entering/Circulating Vehicle Accident Cost for roundabout : 8654 $/yr"}));
    // Leg 2's rate of 7 is dropped along with its table.
    EXPECT_DOUBLE_EQ(f.data.LegAccTotals.Cell(2, AccidentType::EntCir).Rate, 0);
}

// Arrival rows come once per from-leg, from its first record, while circulating and exiting rows
// come from every record whose movement flow is positive.
TEST(ReportGroups, SingleVehicleListsArrivalRowsOnceAndMovementRowsPerRecord)
{
    FixtureReport f;
    // This first record of leg 1 has three arrival records, which give the three arrival rows
    // below.
    SVehAccClass& first = f.AddSVeh(1, 2, 3, 1200, 300);
    // Arrival records 1, 2 and 3 appear as Approach Curve 2, Approach Curve 1 and Entry. These two
    // calls therefore set the Approach Curve 1 and Entry rows.
    first.ArrivalAcc(2)->SetDS(20);
    // A dS just above 20 is flagged on the Entry row, while exactly 20 on Approach Curve 1 is not.
    first.ArrivalAcc(3)->SetDS(20.0000001);
    first.ArrivalAcc(3)->SetR(99999999);
    f.AddSVeh(1, 3, 3, 1200, 0);  // no flow: no rows for this movement
    f.AddSVeh(1, 4, 3, 1200, 50);
    f.AddSVeh(2, 3, 1, 0, 0);     // no approach flow: no table
    XmlDocument doc = f.Build();
    XmlNode group = Group(doc, "Single Vehicle Accidents");
    EXPECT_EQ(HeaderLines(group)[8],
              "Average cost for a single vehicle accident prior to the giveway line :  $285,000");
    // A header line made only of spaces is kept as it is, not trimmed.
    EXPECT_EQ(HeaderLines(group)[3], "    ");
    std::vector<XmlNode> tables = Children(group, "Table");
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].Attribute("Name"), "Leg Number : 1 - Single Vehicle Accidents");
    EXPECT_EQ(NoteTexts(Child(tables[0], "HeaderNotes")),
              (std::vector<std::string>{"    Speed Environment : 70 km/h"}));
    XmlNode rows = Child(tables[0], "Rows");
    EXPECT_EQ(Names(RowsOfType(rows, "Header").at(0)),
              (std::vector<std::string>{"", "Q", "R", "L", "S", "dS", "Ar", "Ac"}));
    std::vector<std::string> sections;
    for (XmlNode r : RowsOfType(rows, "Body")) {
        sections.push_back(Texts(r)[0]);
    }
    // After the three arrival rows come a circulating and an exiting row for each leg-1 movement
    // with flow: legs 2 and 4, but not 3.
    EXPECT_EQ(sections, (std::vector<std::string>{"Approach Curve 2", "Approach Curve 1", "Entry",
                                                  "Circulating to Leg 2", "Exiting to Leg   2",
                                                  "Circulating to Leg 4", "Exiting to Leg   4"}));
    std::vector<XmlNode> body = RowsOfType(rows, "Body");
    EXPECT_EQ(Names(body[0])[0], "");
    // The section cell has no name in the arrival rows and is named in the first circulating row.
    EXPECT_EQ(Names(body[3])[0], "Section of Vehicle Path");
    EXPECT_EQ(Texts(body[1])[5], "20.000");
    EXPECT_EQ(Texts(body[2])[5], "20.000***");
    EXPECT_EQ(Texts(body[2])[2], "99999999.000");
    // Arrival rates 0.01 + 0.02 + 0.03 at 285000, two movements of 0.001 and
    // 0.002 at 166600.
    std::vector<XmlNode> footers = RowsOfType(rows, "Footer");
    ASSERT_EQ(footers.size(), 1u) << "the last from-leg has no table, so the grand total stands in the group";
    // 0.06 × 285000 = 17100, plus 0.006 × 166600 = 999.6, gives 18099.6, printed as 18100. The
    // rates add to 0.06 + 0.006 = 0.066.
    EXPECT_EQ(Texts(footers[0]), (std::vector<std::string>{"", "", "", "", "", "Total for Leg:", "0.06600", "18100"}));
    EXPECT_EQ(Names(footers[0]), (std::vector<std::string>{"", "", "", "", "", "", "Ar", "Ac"}));
    std::vector<XmlNode> groupRows = Children(group, "Row");
    ASSERT_EQ(groupRows.size(), 1u);
    // The grand total row is the group's last child, placed after the table.
    EXPECT_EQ(Children(group).back().Name(), "Row");
    EXPECT_EQ(Texts(groupRows[0]),
              (std::vector<std::string>{"", "", "", "", "", "Grand Total for Roundabout:", "0.06600", "18100"}));
    // Standing outside a table, the grand total uses the ArGT name.
    EXPECT_EQ(Names(groupRows[0])[6], "ArGT");
    EXPECT_NEAR(f.data.LegAccTotals.Cell(1, AccidentType::SingleVehicle).Cost, 18099.6, 1e-9);
    // Leg 2 had no table, so its per-leg cell stays at 0.
    EXPECT_DOUBLE_EQ(f.data.LegAccTotals.Cell(2, AccidentType::SingleVehicle).Rate, 0);
}

// When the last from-leg has its own table, the grand total becomes that table's second footer
// row. That table's own footer then takes the ArT and AcT names, while earlier tables keep Ar.
TEST(ReportGroups, SingleVehicleGrandTotalClosesTheTableStillOpen)
{
    FixtureReport f;
    f.AddSVeh(1, 2, 1, 1200, 300);
    f.AddSVeh(2, 3, 1, 800, 300);
    XmlDocument doc = f.Build();
    XmlNode group = Group(doc, "Single Vehicle Accidents");
    std::vector<XmlNode> tables = Children(group, "Table");
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(Names(RowsOfType(Child(tables[0], "Rows"), "Footer").at(0))[6], "Ar");
    std::vector<XmlNode> last = RowsOfType(Child(tables[1], "Rows"), "Footer");
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(Names(last[0])[6], "ArT");
    EXPECT_EQ(Names(last[0])[7], "AcT");
    EXPECT_EQ(Texts(last[1])[5], "Grand Total for Roundabout:");
    // The same AddSVeh call gives 0.013 acc/yr in the totals test, so two legs give 0.026.
    EXPECT_EQ(Texts(last[1])[6], "0.02600");
    EXPECT_TRUE(Children(group, "Row").empty());
    // With one arrival record, the only arrival row is Entry.
    EXPECT_EQ(Texts(RowsOfType(Child(tables[0], "Rows"), "Body").at(0))[0], "Entry");

    // Records but no approach flow anywhere: header, then the grand total.
    FixtureReport none;
    none.AddSVeh(1, 2, 2, 0, 0);
    XmlDocument noneDoc = none.Build();
    XmlNode g = Group(noneDoc, "Single Vehicle Accidents");
    std::vector<XmlNode> children = Children(g);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1].Name(), "Row");
    EXPECT_EQ(Texts(children[1])[6], "0.00000");
    // A zero rate prints as 0.00000 and a zero cost as 0.
    EXPECT_EQ(Texts(children[1])[7], "0");
}

// Leg 2 has an approach flow of 0 but a movement flow of 400. Its rows must not slip into leg 1's
// table, which is still open.
TEST(ReportGroups, MovementRowsNeverLandInAnotherLegsTable)
{
    // A hand-edited flow matrix can give a leg an approach flow of 0 while
    // one of its movements has a positive flow (another being negative).
    FixtureReport f;
    f.AddSVeh(1, 2, 1, 1200, 300);
    f.AddSVeh(2, 3, 1, 0, 400);
    f.AddSideSwipe(1, 2, 1, 1200, 300);
    f.AddSideSwipe(2, 3, 1, 0, 400);
    XmlDocument doc = f.Build();
    for (const char* name : {"Single Vehicle Accidents", "SideSwipe Vehicle Accidents"}) {
        XmlNode group = Group(doc, name);
        std::vector<XmlNode> tables = Children(group, "Table");
        ASSERT_EQ(tables.size(), 1u) << name;
        for (XmlNode row : RowsOfType(Child(tables[0], "Rows"), "Body")) {
            // Both spellings are checked because circulating rows read "to Leg 3" while exiting
            // rows pad the number as "to Leg   3".
            EXPECT_EQ(Texts(row)[0].find("to Leg 3"), std::string::npos) << name;
            EXPECT_EQ(Texts(row)[0].find("to Leg   3"), std::string::npos) << name;
        }
        EXPECT_EQ(Children(group, "Row").size(), 1u) << name << ": grand total after the closed table";
    }
    // Leg 2 gets no table, so it adds nothing to its per-leg cells in either group.
    EXPECT_DOUBLE_EQ(f.data.LegAccTotals.Cell(2, AccidentType::SingleVehicle).Rate, 0);
    EXPECT_DOUBLE_EQ(f.data.LegAccTotals.Cell(2, AccidentType::SideSwipe).Rate, 0);
}

TEST(ReportGroups, SideswipeShowsArrivalRowsOnlyForMultiLaneEntries)
{
    FixtureReport f;
    // Leg 1's default of two entry lanes is checked first, since the arrival rows depend on it.
    ASSERT_EQ(f.Data().Leg(1)->EntNoOfLanes(), 2);
    SideSwipeAccClass& a = f.AddSideSwipe(1, 2, 3, 1200, 300);
    a.ArrivalAcc(1)->SetFnc(0.1);
    a.ArrivalAcc(1)->SetFc(0.8000001); // just above the limit, shown as 0.700
    a.ArrivalAcc(2)->SetFnc(1.2);
    // A df of exactly 0.7 prints without the flag, matching the 0.7 limit named in the header.
    a.ArrivalAcc(3)->SetFnc(0.7);
    f.AddSideSwipe(1, 3, 3, 1200, 100);
    // Leg 2 is given a single entry lane before its record is added, so its table has movement
    // rows only.
    f.Data().Leg(2)->SetEntNoOfLanes(1);
    f.AddSideSwipe(2, 3, 2, 900, 200);
    XmlDocument doc = f.Build();
    XmlNode group = Group(doc, "SideSwipe Vehicle Accidents");
    EXPECT_EQ(HeaderLines(group),
              (std::vector<std::string>{
                  "*** Indicates taht the difference in potential side friction factor exceeds maximum desirable "
                  "limit of 0.7",
                  "Where this occurs, the user should modify the roundabout geometry to achieve a value no greater "
                  "than ",
                  "the maximum limit. Methods of achieving this are given in Section 5 of the Help file.", "",
                  "Average cost for a SideSwipe Accident :  $75,600", "",
                  "Vehicle paths are in cutting lanes and in right lane"}));
    std::vector<XmlNode> tables = Children(group, "Table");
    ASSERT_EQ(tables.size(), 2u);
    XmlNode rows1 = Child(tables[0], "Rows");
    EXPECT_EQ(Names(RowsOfType(rows1, "Header").at(0)),
              (std::vector<std::string>{"Section", "Q", "Qt", "Rnc", "Rc", "S", "dS", "dF1", "Ass", "Ac"}));
    std::vector<XmlNode> body1 = RowsOfType(rows1, "Body");
    std::vector<std::string> sections;
    for (XmlNode r : body1) {
        sections.push_back(Texts(r)[0]);
    }
    EXPECT_EQ(sections, (std::vector<std::string>{"Preceeding Curve 2", "Preceeding Curve 1", "Entry",
                                                  "Circulating to Leg 2", "Exiting to Leg   2",
                                                  "Circulating to Leg 3", "Exiting to Leg   3"}));
    // Body rows use different column names from the header row, such as R for Rnc and Sc for S.
    EXPECT_EQ(Names(body1[0]), (std::vector<std::string>{"Section", "Q", "Qt", "R", "Rc", "Sc", "dSc", "df", "Ass", "Ac"}));
    EXPECT_EQ(Texts(body1[0])[7], "0.700***");
    EXPECT_EQ(Texts(body1[1])[7], "1.200***");
    EXPECT_EQ(Texts(body1[2])[7], "0.700");
    std::vector<XmlNode> footer1 = RowsOfType(rows1, "Footer");
    ASSERT_EQ(footer1.size(), 1u);
    EXPECT_EQ(Texts(footer1[0])[7], "Total:");
    EXPECT_EQ(Names(footer1[0])[8], "Ar");
    // Leg 1's two records add up to 0.066 acc/yr.
    EXPECT_EQ(Texts(footer1[0])[8], "0.06600");

    XmlNode rows2 = Child(tables[1], "Rows");
    std::vector<XmlNode> body2 = RowsOfType(rows2, "Body");
    ASSERT_EQ(body2.size(), 2u) << "a one-lane entry shows no arrival rows";
    EXPECT_EQ(Texts(body2[0])[0], "Circulating to Leg 3");
    std::vector<XmlNode> footer2 = RowsOfType(rows2, "Footer");
    ASSERT_EQ(footer2.size(), 2u);
    EXPECT_EQ(Names(footer2[0])[8], "ArT");
    EXPECT_EQ(Texts(footer2[0])[8], "0.00300");
    EXPECT_EQ(Texts(footer2[1])[7], "Grand Total:");
    // The grand total is 0.066 + 0.003 = 0.069, shown as the last footer of the table still open,
    // with names ending in GT.
    EXPECT_EQ(Texts(footer2[1])[8], "0.06900");
    EXPECT_EQ(Names(footer2[1])[9], "AcGT");
    // Leg 2's 0.003 is recorded even though its table has no arrival rows.
    EXPECT_DOUBLE_EQ(f.data.LegAccTotals.Cell(2, AccidentType::SideSwipe).Rate, 0.003);

    FixtureReport none;
    none.AddSideSwipe(1, 2, 2, 0, 0);
    XmlDocument noneDoc = none.Build();
    XmlNode g = Group(noneDoc, "SideSwipe Vehicle Accidents");
    std::vector<XmlNode> children = Children(g);
    ASSERT_EQ(children.size(), 2u);
    // With no approach flow there is no table, only the header and a zero "Grand Total:" row.
    EXPECT_EQ(Texts(children[1]),
              (std::vector<std::string>{"", "", "", "", "", "", "", "Grand Total:", "0.00000", "0"}));
}

// The exiting table and its totals are keyed by the leg that GetPrevLeg returns for the record's
// to-leg, not by the to-leg itself.
TEST(ReportGroups, ExitingCirculatingNamesTheExitFoundBeforeTheToLeg)
{
    FixtureReport f;
    RoundaboutDataClass& d = f.Data();
    const int16_t exitOf2 = d.GetPrevLeg(2);
    // If the previous leg were 2 itself, the test could not tell the two keys apart.
    ASSERT_NE(exitOf2, 2);
    f.Acc().AddExitCirAcc();
    ExitCirAccClass& r = *f.Acc().ExitCirAcc(1);
    r.SetFromLeg(3);
    r.SetToLeg(2);
    r.SetQc(640);
    r.SetRc(25);
    r.SetSc(33.3333);
    r.SetSra(21);
    r.SetAccRate(0.05);
    // An Sr of exactly 35 is shown unflagged and 35.0000001 is flagged. The third path, with Sr
    // 10, carries a negative flow.
    for (double sr : {35.0, 35.0000001, 10.0}) {
        r.AddConflictPath();
        ExitCirAccDetailClass& p = *r.ConflictPath(r.NoOfConflictPaths());
        p.SetFromLeg(4);
        p.SetToLeg(exitOf2);
        p.SetQe(sr == 10.0 ? -5 : 100); // a negative flow is still listed
        p.SetSr(sr);
        p.SetAngle(ReportNumbers::ReportPi / 2);
    }
    // A path with nothing set has Qe 0 and is left out, so four paths give three rows.
    r.AddConflictPath(); // Qe 0: not listed
    XmlDocument doc = f.Build();
    XmlNode group = Group(doc, "Exiting / Circulating Vehicle Accidents");
    EXPECT_EQ(HeaderLines(group).back(), "Vehicle paths are in inner and outer lanes.");
    std::vector<XmlNode> tables = Children(group, "Table");
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].Attribute("Name"), "Departure Leg Number : " + std::to_string(exitOf2) +
                                               " - Exiting / Circulating Vehicle Accidents");
    EXPECT_EQ(NoteTexts(Child(tables[0], "HeaderNotes")),
              (std::vector<std::string>{"Circulating Traffic Flow : 640 veh/d", "Circulating Path Radius : 25.000 m",
                                        "85th Percentile Circulating Speed : 33.333 km/h", "", "Exiting Paths"}));
    XmlNode rows = Child(tables[0], "Rows");
    EXPECT_EQ(Names(RowsOfType(rows, "Header").at(0)),
              (std::vector<std::string>{"From", "To", "Qei", "SE", "Rei", "Sc", "CrAng", "Sr"}));
    std::vector<XmlNode> body = RowsOfType(rows, "Body");
    ASSERT_EQ(body.size(), 3u);
    EXPECT_EQ(Names(body[0]), (std::vector<std::string>{"From", "To", "Qe", "SE", "Rei", "Sei", "CrAng", "Sri"}));
    EXPECT_EQ(Texts(body[0])[6], "90.000");
    EXPECT_EQ(Texts(body[0])[7], "35.000");
    EXPECT_EQ(Texts(body[1])[7], "35.000***");
    EXPECT_EQ(Texts(body[2])[2], "-5");
    EXPECT_EQ(NoteTexts(Child(tables[0], "FooterNotes")),
              (std::vector<std::string>{"Average relative 85th percentile speed : 21.000 km/h",
                                        "Accident Rate for Leg : 0.05000 acc/yr", "Accident Cost for Leg : 4745 $/yr"}));
    EXPECT_EQ(NoteTexts(Child(group, "TableGroupFooter")),
              (std::vector<std::string>{
                  "Total Roundabout Exiting/ Circulating Vehicle Accident Rate : 0.05000 acc/yr",
                  "Total Roundabout Exiting/ Circulating Vehicle Accident Cost : 4745 $/yr"}));
    // The rate lands in the exit leg's cell, and the to-leg's cell stays at 0.
    EXPECT_DOUBLE_EQ(f.data.LegAccTotals.Cell(exitOf2, AccidentType::ExitCir).Rate, 0.05);
    EXPECT_DOUBLE_EQ(f.data.LegAccTotals.Cell(2, AccidentType::ExitCir).Rate, 0);
}

TEST(ReportGroups, ExitWalkWithoutAnyDepartureFailsInsteadOfLooping)
{
    FixtureReport f;
    // Every leg gets type 1, so, as the test name says, no leg can serve as a departure. Build
    // must throw RunTimeError instead of searching forever.
    for (int16_t i = 1; i <= f.Data().NoOfLegs(); ++i) {
        f.Data().Leg(i)->SetLegType(1);
    }
    f.Acc().AddExitCirAcc();
    f.Acc().ExitCirAcc(1)->SetToLeg(2);
    EXPECT_THROW(f.Build(), RunTimeError);
}

TEST(ReportGroups, RecordOfALegOutsideTheRoundaboutFailsTheReport)
{
    FixtureReport f;
    // Leg 9 lies outside the roundabout's legs, so building the report throws.
    f.AddRearEnd(9, 100, 40, 0.1);
    EXPECT_THROW(f.Build(), RunTimeError);
}

// Other accidents are summed over every record sharing a from-leg, with one row per leg even when
// that leg's sum is zero.
TEST(ReportGroups, OtherAccidentsSumTheRecordsOfEachLeg)
{
    FixtureReport f;
    // Leg 2 gets type 2 yet still gets a row, filled with zeros.
    f.Data().Leg(2)->SetLegType(2);
    RoundaboutAccClass& acc = f.Acc();
    for (int16_t from = 1; from <= 4; ++from) {
        for (int16_t to = 1; to <= 4; ++to) {
            acc.AddOtherAcc();
            OtherAccClass& o = *acc.OtherAcc(acc.NoOfOtherAcc());
            o.SetFromLeg(from);
            o.SetToLeg(to);
            // 1000 veh/d from leg 1 to leg 3, 500 + 500 from leg 3.
            const double flow = (from == 1 && to == 3) ? 1000 : (from == 3 && (to == 1 || to == 4)) ? 500 : 0;
            // Leg 1 gets 4.29e-6 × 1000 = 0.00429, and leg 3's two records of 500 each sum to the
            // same 0.00429.
            o.SetAccRate(4.29e-6 * flow);
        }
    }
    XmlDocument doc = f.Build();
    XmlNode group = Group(doc, "Other Accidents");
    EXPECT_EQ(HeaderLines(group),
              (std::vector<std::string>{
                  "    Other Accidents include all accidents other than the five major accident types.",
                  "    Average cost for Other Accidents : $139,500"}));
    std::vector<XmlNode> tables = Children(group, "Table");
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].Attribute("Name"), "Other Accidents");
    EXPECT_TRUE(Child(tables[0], "HeaderNotes").IsNull());
    XmlNode rows = Child(tables[0], "Rows");
    EXPECT_EQ(Texts(RowsOfType(rows, "Header").at(0)),
              (std::vector<std::string>{"Leg Number", "Accident Rate (acc/yr)", "Accident Cost ($/yr)"}));
    std::vector<XmlNode> body = RowsOfType(rows, "Body");
    ASSERT_EQ(body.size(), 4u);
    // 0.00429 × 139500 = 598.455, printed as 598.
    EXPECT_EQ(Texts(body[0]), (std::vector<std::string>{"1", "0.00429", "598"}));
    EXPECT_EQ(Texts(body[1]), (std::vector<std::string>{"2", "0.00000", "0"}));
    EXPECT_EQ(Texts(body[2]), (std::vector<std::string>{"3", "0.00429", "598"}));
    EXPECT_EQ(Names(body[0]), (std::vector<std::string>{"LegNo", "Ar", "Ac"}));
    XmlNode footer = RowsOfType(rows, "Footer").at(0);
    // The total cost 1197 rounds the exact sum 1196.91, not 598 + 598.
    EXPECT_EQ(Texts(footer), (std::vector<std::string>{"Total:", "0.00858", "1197"}));
    EXPECT_EQ(Names(footer), (std::vector<std::string>{"Total", "ArT", "AcT"}));
    // The per-leg cell keeps the unrounded cost.
    EXPECT_DOUBLE_EQ(f.data.LegAccTotals.Cell(3, AccidentType::Other).Cost, 4.29e-3 * 139500);
}

TEST(ReportGroups, TotalsTablesShowEveryLegInTheirColumnOrder)
{
    FixtureReport f;
    // Fresh totals for four legs, so only this report's records fill the cells.
    f.data.LegAccTotals = LegAccTotalsClass(4);
    f.AddRearEnd(2, 1000, 40, 0.5);
    f.AddSVeh(1, 2, 1, 1200, 300);
    f.Acc().AddOtherAcc();
    f.Acc().OtherAcc(1)->SetFromLeg(4);
    f.Acc().OtherAcc(1)->SetAccRate(0.25);
    XmlDocument doc = f.Build();
    XmlNode group = Group(doc, "Accident Totals");
    EXPECT_TRUE(Child(group, "TableGroupHeader").IsNull());
    EXPECT_TRUE(Child(group, "TableGroupFooter").IsNull());
    std::vector<XmlNode> tables = Children(group, "Table");
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].Attribute("Name"), "Accident Rates");
    EXPECT_EQ(NoteTexts(Child(tables[0], "HeaderNotes")), (std::vector<std::string>{"Accident rates per year"}));
    EXPECT_EQ(tables[1].Attribute("Name"), "Accident Costs");
    EXPECT_EQ(NoteTexts(Child(tables[1], "HeaderNotes")),
              (std::vector<std::string>{"Accident costs per year ($/yr)"}));
    XmlNode rates = Child(tables[0], "Rows");
    XmlNode header = RowsOfType(rates, "Header").at(0);
    EXPECT_EQ(Names(header), (std::vector<std::string>{"LegNo", "ARE", "EnC", "SV", "SSw", "ExC", "Other", "Tot"}));
    // The SSw column is headed with the full word SideSwipe.
    EXPECT_EQ(Texts(header)[4], "SideSwipe");
    std::vector<XmlNode> body = RowsOfType(rates, "Body");
    ASSERT_EQ(body.size(), 4u);
    // Leg 1 has only the single vehicle rate of 0.013, so its total column equals it.
    EXPECT_EQ(Texts(body[0]),
              (std::vector<std::string>{"1", "0.00000", "0.00000", "0.01300", "0.00000", "0.00000", "0.00000",
                                        "0.01300"}));
    EXPECT_EQ(Texts(body[1])[1], "0.50000");
    EXPECT_EQ(Texts(body[3])[6], "0.25000");
    XmlNode footer = RowsOfType(rates, "Footer").at(0);
    EXPECT_EQ(Names(footer), (std::vector<std::string>{"Label", "ARE", "EnC", "SV", "SSw", "ExC", "Other", "Tot"}));
    EXPECT_EQ(Texts(footer),
              (std::vector<std::string>{"Total:", "0.50000", "0.00000", "0.01300", "0.00000", "0.00000", "0.25000",
                                        "0.76300"}));
    XmlNode costs = Child(tables[1], "Rows");
    // Leg 2's rear-end cost is 0.5 × 29600 = 14800, using the average cost shown in the first
    // test's header.
    EXPECT_EQ(Texts(RowsOfType(costs, "Body").at(1))[1], "14800");
    // 14800 + 0.25 × 139500 = 49675, so about 3350 is left for leg 1's single vehicle rate of
    // 0.013. The sum is printed rounded as 53025.
    EXPECT_EQ(Texts(RowsOfType(costs, "Footer").at(0))[7], "53025");
}

} // namespace
} // namespace tolve

// The accident table groups of the XML safety report.

#include <cmath>
#include <iterator>

#include "accidents/roundabout_acc.h"
#include "model/leg.h"
#include "model/number_format.h"
#include "model/roundabout_data.h"
#include "report/report_document.h"
#include "report/report_group_logic.h"
#include "report/report_numbers.h"

namespace tolve {

namespace {

using namespace ReportNumbers;
using namespace ReportGroupLogic;

// Integer columns such as leg numbers and lane counts go through FormatInteger, not the
// ReportNumbers forms.
std::string Whole(long long value) { return FormatInteger(value); }

constexpr const char* LaneNote = "    Vehicle paths are in right lane";

} // namespace

// ---------------------------------------------------------------------------
// Approaching rear-end
// ---------------------------------------------------------------------------

void XMLReportDocument::AddRearEndAccTableGroup(XmlNode tables)
{
    // Both accident results and geometry come from the report's copy of the roundabout. With no
    // rear-end records, no group is added at all.
    const RoundaboutAccClass& acc = data_.RoundaboutCopy.RoundaboutAcc();
    const RoundaboutDataClass& data = data_.RoundaboutCopy.RoundaboutData();
    if (acc.NoOfRearEndAcc() < 1) {
        return;
    }
    // Each leg's cost is its rate times this per-accident cost, and the header shows the cost in
    // the grouped "0,000" form.
    const double cost = data_.Costs.RearEndAccCost;
    std::vector<std::string> header = {
        "*** Indicates that the 85th percentile speed on the entry curve exceeds maximum desirable limit of 60 km/h.",
        "Where this occurs, the user should modify the roundabout geometry to achieve a value no greater than ",
        "the maximum limit. Methods of achieving this are given in Section 5 of the Help file.",
        "",
        "Average cost for an Approaching Rear-End Vehicle Accident : $" + FormatGroupedCost(cost),
    };
    // The right-lane note is added only when the centre area has more than one circulating lane.
    if (data.CentreArea().NoOfCirculatingLanes() > 1) {
        header.push_back(LaneNote);
    }
    XmlNode group = AddTableGroup(tables, "Approaching Rear-End Vehicle Accidents", header);
    XmlNode rows = AddElement(AddElement(group, "Table"), "Rows");
    // Each pair is the header text and the short column name that body and footer columns are
    // keyed on.
    AddHeaderRow(rows, {{"Leg No.", "Leg No."},
                        {"Approaching Traffic Flow (veh/d) Qa", "Qa"},
                        {"Circulating Traffic Flow adjacent to the Entry (veh/d) Qci", "Qci"},
                        {"Number of Approach Lanes Na", "Na"},
                        {"Speed Environment (km/h) SE", "SE"},
                        {"Entry Path Radius (m) Ra", "Ra"},
                        {"85th percentile Entry Speed (km/h) Sa", "Sa"},
                        {"Accident Rate (acc/yr) Ar", "Ar"},
                        {"Accident Cost ($/yr)", "Ac"}});

    double totalRate = 0;
    double totalCost = 0;
    // Because the check below needs i > 1, the first record always counts, even when its from-leg
    // equals the initial 0.
    int16_t previousLeg = 0;
    for (int16_t i = 1; i <= acc.NoOfRearEndAcc(); ++i) {
        const RearEndAccClass* record = acc.RearEndAcc(i);
        if (record == nullptr) {
            continue;
        }
        const int16_t leg = record->FromLeg();
        // Of each run of records of one entry leg only the first counts.
        if (i > 1 && leg == previousLeg) {
            continue;
        }
        previousLeg = leg;
        // The totals and LegAccTotals are updated before the Qa test. A leg whose approach flow is
        // not positive still adds to the totals but gets no body row.
        const double rate = record->AccRate();
        totalRate += rate;
        totalCost += rate * cost;
        // Stores this leg's rear-end rate and cost for the accident totals group.
        data_.LegAccTotals.Assign(leg, AccidentType::RearEnd, rate, rate * cost);
        if (record->Qa() > 0) {
            XmlNode body = AddRow(rows, "Body");
            AddColumn(body, "Leg No.", Whole(leg));
            AddColumn(body, "Qa", FormatPlain(record->Qa()));
            AddColumn(body, "Qc", FormatPlain(record->Qc()));
            AddColumn(body, "Na", Whole(record->nA()));
            AddColumn(body, "SE", FormatPlain(data.SpeedEnviro(leg)));
            AddColumn(body, "Ra", Format3(record->Ra()));
            // Sa gets "***" only when the unrounded speed is strictly above
            // RearEndEntrySpeedLimit. A value that rounds to the limit but exceeds it is still
            // marked.
            AddColumn(body, "Sa", Flagged(Format3(record->Sa()), record->Sa(), RearEndEntrySpeedLimit, "***"));
            AddColumn(body, "Ar", Format5(rate));
            AddColumn(body, "Ac", FormatWhole(rate * cost));
        }
    }
    XmlNode footer = AddRow(rows, "Footer");
    // The six empty cells cover the Leg No. through Ra columns, which puts "Total:" under Sa and
    // the sums under Ar and Ac.
    AddEmptyColumns(footer, 6);
    AddColumn(footer, "", "Total:");
    AddColumn(footer, "ArT", Format5(totalRate));
    // The total cost sums unrounded per-leg costs. Two legs at 0.4 $/yr each print 0 and 0 but
    // total 1.
    AddColumn(footer, "AcT", FormatWhole(totalCost));
}

// ---------------------------------------------------------------------------
// Entering/circulating
// ---------------------------------------------------------------------------

void XMLReportDocument::AddEntCirAccTableGroup(XmlNode tables)
{
    const RoundaboutAccClass& acc = data_.RoundaboutCopy.RoundaboutAcc();
    const RoundaboutDataClass& data = data_.RoundaboutCopy.RoundaboutData();
    if (acc.NoOfEntCirAcc() < 1) {
        return;
    }
    const double cost = data_.Costs.EntCirAccCost;
    // The lane count feeds both the group's right-lane note and the header notes of every leg
    // table.
    const int16_t lanes = data.CentreArea().NoOfCirculatingLanes();
    std::vector<std::string> header = {
        "*** Indicates that the Entering/circulating vehicle accident parameter combination exceeds the maximum "
        "desirable limit of 300.",
        "### Indicates that the relative speed between entering and circulating vehicles exceeds maximum desirable "
        "limit of 50 km/h.",
        "Where either of the above occur, the user should modify the roundabout geometry to achieve a value no "
        "greater than ",
        "the maximum limits. Methods of achieving this are given in Section 5 of the Help file.",
        "",
        "Average cost for a Entering/ Circulating Vehicle Accident : $" + FormatGroupedCost(cost),
    };
    if (lanes > 1) {
        header.push_back(LaneNote);
    }
    XmlNode group = AddTableGroup(tables, "Entering / Circulating Vehicle Accidents", header);

    double totalRate = 0;
    // Each record gets its own table. A record whose approach flow Qa is zero is skipped whole: no
    // table, no contribution to the total, and no LegAccTotals entry.
    for (int16_t i = 1; i <= acc.NoOfEntCirAcc(); ++i) {
        const EntCirAccClass* record = acc.EntCirAcc(i);
        if (record == nullptr || record->Qa() == 0) {
            continue;
        }
        const int16_t leg = record->FromLeg();
        XmlNode table = AddElement(group, "Table", "", "Name",
                                   "Leg Number : " + Whole(leg) + " - Entering / Circulating Vehicle Accidents");
        AddNotes(table, "HeaderNotes",
                 {"Approaching Traffic Flow : " + FormatPlain(record->Qa()) + " veh/d",
                  "Entry path radius : " + Format3(record->Ra()) + " m",
                  "85th Percentile Speed \\ entry speed : " + Format3(record->Sa()) + " km/h",
                  "Number of Circulating Lanes : " + Whole(lanes), "", "Circulating Paths"});
        XmlNode rows = AddElement(table, "Rows");
        AddHeaderRow(rows, {{"From Leg No.", "From"},
                            {"To Leg No.", "To"},
                            {"Circulating Traffic Flow (veh/d) Qci", "Qci"},
                            {"Speed Environment of Circulating Path (km/h) SE", "SE"},
                            {"Circulating Path Radius (m) Rci", "Rci"},
                            {"85th %tile Circulating Speed (km/h) Sci", "Sci"},
                            {"Angle between Entering and Circulating Paths (degrees)", "CrAng"},
                            {"Relative Speed (km/h) Sri", "Sri"},
                            {"Distance To Giveway Line (m) dGi", "dGi"},
                            {"Travel Time (seconds) tGi", "tGi"},
                            {"Accident Parameter Pe", "Pe"}});
        // Conflict paths only list detail. The leg's rate comes from record->AccRate(), not from
        // the rows, and paths with zero circulating flow get no row.
        for (int16_t j = 1; j <= record->NoOfConflictPaths(); ++j) {
            const EntCirAccDetailClass* path = record->ConflictPath(j);
            if (path == nullptr || path->Qc() == 0) {
                continue;
            }
            XmlNode body = AddRow(rows, "Body");
            AddColumn(body, "From", Whole(path->FromLeg()));
            AddColumn(body, "To", Whole(path->ToLeg()));
            AddColumn(body, "Qci", FormatPlain(path->Qc()));
            AddColumn(body, "SE", FormatPlain(data.SpeedEnviro(path->FromLeg())));
            AddColumn(body, "Rci", Format3(path->Rc()));
            AddColumn(body, "Sci", Format3(path->Sc()));
            // Path angles are held in radians and shown in degrees through Degrees, which divides
            // by ReportPi.
            AddColumn(body, "CrAng", Format3(Degrees(path->Angle())));
            AddColumn(body, "Sri", Flagged(Format3(path->Sr()), path->Sr(), EntCirRelativeSpeedLimit, "###"));
            // The distance is derived from the travel time and speed: seconds times km/h divided
            // by 3.6 gives metres. For example, Tm 2 s and Sc 36 km/h give 20.000.
            AddColumn(body, "dGi", Format3(path->Tm() / 3.6 * path->Sc()));
            AddColumn(body, "tGi", Format3(path->Tm()));
            AddColumn(body, "Pe", Flagged(Format3(path->Pe()), path->Pe(), EntCirParameterLimit, "***"));
        }
        // The leg rate, its footer notes and the LegAccTotals entry all use the same unrounded
        // value.
        const double rate = record->AccRate();
        AddNotes(table, "FooterNotes",
                 {"Average relative 85th percentile speed : " + Format3(record->Sra()) + " km/h",
                  "Average travel time from giveway line : " + Format3(record->Tga()) + " seconds",
                  "Accident Rate for leg : " + Format5(rate) + " acc/yr",
                  "Accident Cost for leg : " + FormatWhole(rate * cost) + " $/yr"});
        totalRate += rate;
        data_.LegAccTotals.Assign(leg, AccidentType::EntCir, rate, rate * cost);
    }
    // The group cost is one multiplication of the summed rate, not a sum of the per-leg
    // whole-dollar costs.
    AddNotes(group, "TableGroupFooter",
             {"Total Entering/Circulating Vehicle Accident Rate for roundabout : " + Format5(totalRate) + " acc/yr",
              "Total Entering/Circulating Vehicle Accident Cost for roundabout : " + FormatWhole(totalRate * cost) +
                  " $/yr"});
}

// ---------------------------------------------------------------------------
// Single vehicle
// ---------------------------------------------------------------------------

void XMLReportDocument::AddSVehAccTableGroup(XmlNode tables)
{
    const RoundaboutAccClass& acc = data_.RoundaboutCopy.RoundaboutAcc();
    const RoundaboutDataClass& data = data_.RoundaboutCopy.RoundaboutData();
    if (acc.NoOfSVehAcc() < 1) {
        return;
    }
    // Arrival elements (approach curves and entry) are costed with priorCost. Circulating and
    // departing elements are costed with afterCost.
    const double priorCost = data_.Costs.SVeh_PriorToGivewayLineAccCost;
    const double afterCost = data_.Costs.SVeh_AfterTheGivewayLineAccCost;
    std::vector<std::string> header = {
        "*** Indicates that the decrease in 85th percentile speed between successive geometric elements exceeds "
        "the maximum desirable",
        "limit of 20 km/h. Where this occurs, the user should modify the roundabout geometry to achieve a value no "
        "greater than",
        "the maximum limit. Methods of achieving this are given in Section 5 of the Help file.",
        "    ",
        "Notes: For circulating movements that can be considered to be a right turn, a maximum decrease in 85th "
        "percentile speed",
        "of 30 km/h is deemed to be acceptable if the 85th percentile speed on the entry curve is less than 60 km/h.",
        "For compound curves, the maximum decrease in 85th percentile speed between successive geometric elements "
        "should be limited to 10 km/h.",
        " ",
        "Average cost for a single vehicle accident prior to the giveway line :  $" + FormatGroupedCost(priorCost),
        "Average cost for a single vehicle accident after the giveway line :  $" + FormatGroupedCost(afterCost),
    };
    if (data.CentreArea().NoOfCirculatingLanes() > 1) {
        header.push_back("    Vehicle paths are in right lane.");
    }
    XmlNode group = AddTableGroup(tables, "Single Vehicle Accidents", header);

    // The two lambdas below share this state. tableOpen and tableLeg say which leg's table is
    // open, rows is where its rows go, legRate and legCost sum that table's rows, and the grand
    // totals sum the closed tables.
    bool tableOpen = false;
    int16_t tableLeg = 0;
    XmlNode rows;
    double legRate = 0;
    double legCost = 0;
    double grandRate = 0;
    double grandCost = 0;

    // Writes one element row and adds that element's rate and cost to the open leg's totals, so
    // every counted element also appears as a row. sectionName keys the first column.
    auto addElementRow = [&](const std::string& section, std::string_view sectionName, const SVehAccDetailClass& e,
                             double cost) {
        XmlNode body = AddRow(rows, "Body");
        AddColumn(body, sectionName, section);
        AddColumn(body, "Q", FormatPlain(e.Q()));
        AddColumn(body, "R", Format3(e.r()));
        AddColumn(body, "L", Format3(e.l()));
        AddColumn(body, "S", Format3(e.s()));
        AddColumn(body, "dS", Flagged(Format3(e.dS()), e.dS(), SVehSpeedDecreaseLimit, "***"));
        AddColumn(body, "Ar", Format5(e.AccRate()));
        AddColumn(body, "Ac", FormatWhole(e.AccRate() * cost));
        legRate += e.AccRate();
        legCost += e.AccRate() * cost;
    };
    // Closes the open table: its footer leaves five empty cells (section through S), puts the
    // label under dS, then rolls the leg sums into the grand totals and LegAccTotals under
    // tableLeg.
    auto addLegFooter = [&](const char* rateName, const char* costName) {
        XmlNode footer = AddRow(rows, "Footer");
        AddEmptyColumns(footer, 5);
        AddColumn(footer, "", "Total for Leg:");
        AddColumn(footer, rateName, Format5(legRate));
        AddColumn(footer, costName, FormatWhole(legCost));
        grandRate += legRate;
        grandCost += legCost;
        data_.LegAccTotals.Assign(tableLeg, AccidentType::SingleVehicle, legRate, legCost);
    };

    int16_t previousLeg = 0;
    for (int16_t i = 1; i <= acc.NoOfSVehAcc(); ++i) {
        const SVehAccClass* record = acc.SVehAcc(i);
        if (record == nullptr) {
            continue;
        }
        const int16_t leg = record->FromLeg();
        // A new table starts whenever the from-leg differs from the previous record's, so
        // consecutive records of one leg share a table. A leg that reappears later gets a second
        // table and a second Assign.
        if (i == 1 || leg != previousLeg) {
            if (tableOpen) {
                addLegFooter("Ar", "Ac");
                tableOpen = false;
            }
            legRate = 0;
            legCost = 0;
            // Arrival elements are read only from the first record of each run of one from-leg.
            const int16_t n = record->NoOfArrivalAcc();
            for (int k = 1; k <= n; ++k) {
                const SVehAccDetailClass* e = record->ArrivalAcc(k);
                if (e == nullptr || !(e->Q() > 0)) {
                    continue;
                }
                // A table is created only when arrival element 1 exists with a positive flow.
                // Otherwise tableOpen stays false, and the whole run adds no rows and no totals.
                if (k == 1) {
                    XmlNode table = AddElement(group, "Table", "", "Name",
                                               "Leg Number : " + Whole(leg) + " - Single Vehicle Accidents");
                    AddNotes(table, "HeaderNotes",
                             {"    Speed Environment : " + FormatPlain(data.SpeedEnviro(leg)) + " km/h"});
                    rows = AddElement(table, "Rows");
                    AddHeaderRow(rows, {{"Section of Vehicle Path", ""},
                                        {"Traffic Flow (veh/d) Q", "Q"},
                                        {"Radius of Vehicle Path (m) R", "R"},
                                        {"Length of Vehicle Path (m) L", "L"},
                                        {"85th percentile Speed (km/h) S", "S"},
                                        {"Decrease in 85th %tile Speed (km/h) dS", "dS"},
                                        {"Accident Rate (acc/yr) Ar", "Ar"},
                                        {"Accident Cost ($/yr)", "Ac"}});
                    tableOpen = true;
                    tableLeg = leg;
                }
                // Rows go only into the open table of this from-leg.
                if (!tableOpen || tableLeg != leg) {
                    continue;
                }
                // The last arrival element is the entry and the others are counted back from it.
                // With n = 3, k = 1 is "Approach Curve 2", k = 2 is "Approach Curve 1" and k = 3
                // is "Entry".
                const std::string section = k == n ? std::string("Entry") : "Approach Curve " + Whole(n - k);
                addElementRow(section, "", *e, priorCost);
            }
        }
        previousLeg = leg;
        // This is fixed per record, so circulating and departing rows go only into the table
        // opened for this record's from-leg.
        const bool rowsAllowed = tableOpen && tableLeg == leg;
        for (int k = 1; rowsAllowed && k <= record->NoOfCirAcc(); ++k) {
            const SVehAccDetailClass* e = record->CirAcc(k);
            if (e != nullptr && e->Q() > 0) {
                addElementRow("Circulating to Leg " + Whole(record->ToLeg()), "Section of Vehicle Path", *e,
                              afterCost);
            }
        }
        for (int k = 1; rowsAllowed && k <= record->NoOfDepartAcc(); ++k) {
            const SVehAccDetailClass* e = record->DepartAcc(k);
            if (e != nullptr && e->Q() > 0) {
                addElementRow("Exiting to Leg   " + Whole(record->ToLeg()), "Section of Vehicle Path", *e,
                              afterCost);
            }
        }
    }
    // The last table's footer uses the ArT/AcT column names instead of Ar/Ac.
    if (tableOpen) {
        addLegFooter("ArT", "AcT");
    }
    // tableOpen is still true after the final footer, so the grand total goes into the last
    // table's rows. When the last run opened no table, it goes under the group instead.
    XmlNode grand = AddRow(tableOpen ? rows : group, "Footer");
    AddEmptyColumns(grand, 5);
    AddColumn(grand, "", "Grand Total for Roundabout:");
    AddColumn(grand, "ArGT", Format5(grandRate));
    AddColumn(grand, "AcGT", FormatWhole(grandCost));
}

// ---------------------------------------------------------------------------
// Sideswipe
// ---------------------------------------------------------------------------

void XMLReportDocument::AddSideSwipeAccTableGroup(XmlNode tables)
{
    const RoundaboutAccClass& acc = data_.RoundaboutCopy.RoundaboutAcc();
    const RoundaboutDataClass& data = data_.RoundaboutCopy.RoundaboutData();
    if (acc.NoOfSideSwipeAcc() < 1) {
        return;
    }
    const double cost = data_.Costs.SideSwipeAccCost;
    XmlNode group = AddTableGroup(
        tables, "SideSwipe Vehicle Accidents",
        {"*** Indicates taht the difference in potential side friction factor exceeds maximum desirable limit of 0.7",
         "Where this occurs, the user should modify the roundabout geometry to achieve a value no greater than ",
         "the maximum limit. Methods of achieving this are given in Section 5 of the Help file.", "",
         "Average cost for a SideSwipe Accident :  $" + FormatGroupedCost(cost), "",
         "Vehicle paths are in cutting lanes and in right lane"});

    // The state mirrors the single-vehicle group. Here, though, the row writer below does not add
    // to tableRate or tableCost, so each caller adds the element's totals itself.
    bool tableOpen = false;
    int16_t tableLeg = 0;
    XmlNode rows;
    double tableRate = 0;
    double tableCost = 0;
    double grandRate = 0;
    double grandCost = 0;

    auto addElementRow = [&](const std::string& section, const SideSwipeAccDetailClass& e) {
        // The friction difference is absolute: Fnc 0.2 and Fc 0.5 give 0.300. It is flagged only
        // when the unrounded value is above SideSwipeFrictionLimit.
        const double friction = std::fabs(e.Fnc() - e.Fc());
        XmlNode body = AddRow(rows, "Body");
        AddColumn(body, "Section", section);
        AddColumn(body, "Q", FormatPlain(e.Q()));
        AddColumn(body, "Qt", FormatPlain(e.QTotal()));
        AddColumn(body, "R", Format3(e.Rnc()));
        AddColumn(body, "Rc", Format3(e.Rc()));
        AddColumn(body, "Sc", Format3(e.s()));
        AddColumn(body, "dSc", Format3(e.dS()));
        AddColumn(body, "df", Flagged(Format3(friction), friction, SideSwipeFrictionLimit, "***"));
        AddColumn(body, "Ass", Format5(e.AccRate()));
        AddColumn(body, "Ac", FormatWhole(e.AccRate() * cost));
    };
    auto closeTable = [&](const char* rateName, const char* costName) {
        // The seven empty cells cover Section through dS, which puts "Total:" under the friction
        // column.
        XmlNode footer = AddRow(rows, "Footer");
        AddEmptyColumns(footer, 7);
        AddColumn(footer, "", "Total:");
        AddColumn(footer, rateName, Format5(tableRate));
        AddColumn(footer, costName, FormatWhole(tableCost));
        grandRate += tableRate;
        grandCost += tableCost;
        data_.LegAccTotals.Assign(tableLeg, AccidentType::SideSwipe, tableRate, tableCost);
    };

    int16_t previousLeg = 0;
    for (int16_t i = 1; i <= acc.NoOfSideSwipeAcc(); ++i) {
        const SideSwipeAccClass* record = acc.SideSwipeAcc(i);
        if (record == nullptr) {
            continue;
        }
        const int16_t f = record->FromLeg();
        const int16_t t = record->ToLeg();
        if (i == 1 || f != previousLeg) {
            if (tableOpen) {
                closeTable("Ar", "Ac");
                tableOpen = false;
            }
            tableRate = 0;
            tableCost = 0;
            const int16_t n = record->NoOfArrivalAcc();
            // The from-leg's geometry decides below whether arrival elements count. When the leg
            // is missing or has one entry lane, the table is still created but its arrival
            // elements add no rows or totals.
            const LegClass* leg = data.Leg(f);
            for (int u = 1; u <= n; ++u) {
                const SideSwipeAccDetailClass* e = record->ArrivalAcc(u);
                if (e == nullptr || !(e->Q() > 0)) {
                    continue;
                }
                if (u == 1) {
                    XmlNode table = AddElement(group, "Table", "", "Name",
                                               "Leg Number : " + Whole(f) + " - SideSwipe Vehicle Accidents");
                    AddNotes(table, "HeaderNotes",
                             {"    Speed Environment : " + FormatPlain(data.SpeedEnviro(f)) + " km/h"});
                    rows = AddElement(table, "Rows");
                    AddHeaderRow(rows, {{"Vehicle Path Segment", "Section"},
                                        {"Traffic Flow for Vehicle Path Segment (veh/d) Q", "Q"},
                                        {"Total Traffic Flow on Geometric Element (veh/d) Qt", "Qt"},
                                        {"Radius of Vehicle Path in Inner Lane(SIIL) (m) Rnc", "Rnc"},
                                        {"Radius of Vehicle Path Crossing all Lanes(CAL)(m) Rc", "Rc"},
                                        {"85th %ile Speed (Crossing all Lanes)(km/h) S", "S"},
                                        {"Change in 85th %ile Speed (Crossing all Lanes)(km/h) dS", "dS"},
                                        {"Diff. in Side Friction dF1", "dF1"},
                                        {"Accident Rate (acc/yr) Ass", "Ass"},
                                        {"Accident Cost ($/yr)", "Ac"}});
                    tableOpen = true;
                    tableLeg = f;
                }
                // Rows go only into the open table of this from-leg.
                if (!tableOpen || tableLeg != f) {
                    continue;
                }
                if (leg != nullptr && leg->EntNoOfLanes() > 1) {
                    // Arrival rows are named as in the single-vehicle group: the last element is
                    // "Entry" and earlier ones count back.
                    const std::string section = u == n ? std::string("Entry") : "Preceeding Curve " + Whole(n - u);
                    addElementRow(section, *e);
                    tableRate += e->AccRate();
                    tableCost += e->AccRate() * cost;
                }
            }
        }
        previousLeg = f;
        const bool rowsAllowed = tableOpen && tableLeg == f;
        // Circulating and departing elements add their rate and cost whenever they exist in an
        // allowed table, even with zero flow. Only elements with positive flow get a row.
        auto addMovementElement = [&](const SideSwipeAccDetailClass* e, const std::string& section) {
            if (e == nullptr || !rowsAllowed) {
                return;
            }
            tableRate += e->AccRate();
            tableCost += e->AccRate() * cost;
            if (e->Q() > 0) {
                addElementRow(section, *e);
            }
        };
        for (int u = 1; u <= record->NoOfCirAcc(); ++u) {
            addMovementElement(record->CirAcc(u), "Circulating to Leg " + Whole(t));
        }
        for (int u = 1; u <= record->NoOfDepartAcc(); ++u) {
            addMovementElement(record->DepartAcc(u), "Exiting to Leg   " + Whole(t));
        }
    }
    if (tableOpen) {
        closeTable("ArT", "AcT");
    }
    // As in the single-vehicle group, the grand total lands in the last table's rows when that
    // table was still open, otherwise under the group.
    XmlNode grand = AddRow(tableOpen ? rows : group, "Footer");
    AddEmptyColumns(grand, 7);
    AddColumn(grand, "", "Grand Total:");
    AddColumn(grand, "ArGT", Format5(grandRate));
    AddColumn(grand, "AcGT", FormatWhole(grandCost));
}

// ---------------------------------------------------------------------------
// Exiting/circulating
// ---------------------------------------------------------------------------

void XMLReportDocument::AddExitCirAccTableGroup(XmlNode tables)
{
    const RoundaboutAccClass& acc = data_.RoundaboutCopy.RoundaboutAcc();
    const RoundaboutDataClass& data = data_.RoundaboutCopy.RoundaboutData();
    if (acc.NoOfExitCirAcc() < 1) {
        return;
    }
    const double cost = data_.Costs.ExitCirAccCost;
    XmlNode group = AddTableGroup(
        tables, "Exiting / Circulating Vehicle Accidents",
        {"*** Indicates that the relative speed between exiting and circulating vehicles exceeds maximum desirable "
         "limit of 35 km/h.",
         "Where this occurs, the user should modify the roundabout geometry to achieve a value no greater than ",
         "the maximum limit. Methods of achieving this are given in Section 5 of the Help file.", "",
         "Average cost for a Exiting/ Circulating Vehicle Accident : $" + FormatGroupedCost(cost), "",
         "Vehicle paths are in inner and outer lanes."});

    double totalRate = 0;
    for (int16_t i = 1; i <= acc.NoOfExitCirAcc(); ++i) {
        const ExitCirAccClass* record = acc.ExitCirAcc(i);
        if (record == nullptr) {
            continue;
        }
        // The table title and the LegAccTotals entry are keyed on the exit leg found by
        // FindExitLeg, not on a from-leg.
        const int16_t exitLeg = FindExitLeg(data, *record);
        // Every non-null record gets a table, even when its circulating flow is zero.
        XmlNode table = AddElement(group, "Table", "", "Name",
                                   "Departure Leg Number : " + Whole(exitLeg) +
                                       " - Exiting / Circulating Vehicle Accidents");
        AddNotes(table, "HeaderNotes",
                 {"Circulating Traffic Flow : " + FormatPlain(record->Qc()) + " veh/d",
                  "Circulating Path Radius : " + Format3(record->Rc()) + " m",
                  "85th Percentile Circulating Speed : " + Format3(record->Sc()) + " km/h", "", "Exiting Paths"});
        XmlNode rows = AddElement(table, "Rows");
        AddHeaderRow(rows, {{"From Leg Number", "From"},
                            {"To Leg Number", "To"},
                            {"Exiting Traffic Flow (veh/d) Qei", "Qei"},
                            {"Speed Environment of Exiting Path (km/h) SE", "SE"},
                            {"Circulating Path Radius of Exiting Vehicle (m) Rei", "Rei"},
                            {"85th %tile Exiting Speed (km/h) Sc", "Sc"},
                            {"Angle between Exiting and Circulating Paths (degrees)", "CrAng"},
                            {"Relative Speed (km/h) Sr", "Sr"}});
        for (int16_t l = 1; l <= record->NoOfConflictPaths(); ++l) {
            const ExitCirAccDetailClass* path = record->ConflictPath(l);
            // Paths with zero exiting flow get no row. The leg's rate still comes from the record
            // itself.
            if (path == nullptr || path->Qe() == 0) {
                continue;
            }
            XmlNode body = AddRow(rows, "Body");
            AddColumn(body, "From", Whole(path->FromLeg()));
            AddColumn(body, "To", Whole(path->ToLeg()));
            AddColumn(body, "Qe", FormatPlain(path->Qe()));
            AddColumn(body, "SE", FormatPlain(data.SpeedEnviro(path->FromLeg())));
            AddColumn(body, "Rei", Format3(path->Rc()));
            AddColumn(body, "Sei", Format3(path->Sc()));
            AddColumn(body, "CrAng", Format3(Degrees(path->Angle())));
            // Sr is marked "***" when the unrounded relative speed is strictly above
            // ExitCirRelativeSpeedLimit.
            AddColumn(body, "Sri", Flagged(Format3(path->Sr()), path->Sr(), ExitCirRelativeSpeedLimit, "***"));
        }
        const double rate = record->AccRate();
        AddNotes(table, "FooterNotes",
                 {"Average relative 85th percentile speed : " + Format3(record->Sra()) + " km/h",
                  "Accident Rate for Leg : " + Format5(rate) + " acc/yr",
                  "Accident Cost for Leg : " + FormatWhole(rate * cost) + " $/yr"});
        totalRate += rate;
        data_.LegAccTotals.Assign(exitLeg, AccidentType::ExitCir, rate, rate * cost);
    }
    // As in the entering/circulating group, the total cost is the summed rate times the cost.
    AddNotes(group, "TableGroupFooter",
             {"Total Roundabout Exiting/ Circulating Vehicle Accident Rate : " + Format5(totalRate) + " acc/yr",
              "Total Roundabout Exiting/ Circulating Vehicle Accident Cost : " + FormatWhole(totalRate * cost) +
                  " $/yr"});
}

// ---------------------------------------------------------------------------
// Other accidents
// ---------------------------------------------------------------------------

void XMLReportDocument::AddOtherAccTableGroup(XmlNode tables)
{
    const RoundaboutAccClass& acc = data_.RoundaboutCopy.RoundaboutAcc();
    // This group depends only on the leg count, so it is written whenever there is at least one
    // leg, whatever the other-accident data holds.
    const int16_t n = data_.RoundaboutCopy.RoundaboutData().NoOfLegs();
    if (n < 1) {
        return;
    }
    const double cost = data_.Costs.OtherAccCost;
    XmlNode group = AddTableGroup(
        tables, "Other Accidents",
        {"    Other Accidents include all accidents other than the five major accident types.",
         "    Average cost for Other Accidents : $" + FormatGroupedCost(cost)});
    XmlNode rows = AddElement(AddElement(group, "Table", "", "Name", "Other Accidents"), "Rows");
    AddHeaderRow(rows, {{"Leg Number", "LegNo"}, {"Accident Rate (acc/yr)", "Ar"}, {"Accident Cost ($/yr)", "Ac"}});
    double totalRate = 0;
    // Each leg from 1 to n gets a row and a LegAccTotals entry, including legs whose rate is 0.
    for (int16_t leg = 1; leg <= n; ++leg) {
        const double rate = OtherAccRateOfLeg(acc, leg);
        XmlNode body = AddRow(rows, "Body");
        AddColumn(body, "LegNo", FormatWhole(leg));
        AddColumn(body, "Ar", Format5(rate));
        AddColumn(body, "Ac", FormatWhole(rate * cost));
        totalRate += rate;
        data_.LegAccTotals.Assign(leg, AccidentType::Other, rate, rate * cost);
    }
    XmlNode footer = AddRow(rows, "Footer");
    // The footer has no empty cells, so "Total:" sits under the Leg Number column.
    AddColumn(footer, "Total", "Total:");
    AddColumn(footer, "ArT", Format5(totalRate));
    AddColumn(footer, "AcT", FormatWhole(totalRate * cost));
}

// ---------------------------------------------------------------------------
// Accident totals
// ---------------------------------------------------------------------------

void XMLReportDocument::AddAccTotalsTableGroup(XmlNode tables)
{
    const int16_t n = data_.RoundaboutCopy.RoundaboutData().NoOfLegs();
    if (n < 1) {
        return;
    }
    XmlNode group = AddTableGroup(tables, "Accident Totals", {});
    struct TotalsColumn {
        const char* text;
        const char* name;
        AccidentType type;
    };
    // This order sets both the column order of the two tables and which LegAccTotals type each
    // column reads.
    static constexpr TotalsColumn Columns[] = {
        {"Approaching Rear-End", "ARE", AccidentType::RearEnd},
        {"Entering/Circulating", "EnC", AccidentType::EntCir},
        {"Single Vehicle", "SV", AccidentType::SingleVehicle},
        {"SideSwipe", "SSw", AccidentType::SideSwipe},
        {"Exiting/Circulating", "ExC", AccidentType::ExitCir},
        {"Other", "Other", AccidentType::Other},
    };
    // There are two passes with the same layout: the first shows rates with five decimals, the
    // second shows costs as whole dollars.
    for (const bool rates : {true, false}) {
        XmlNode table = AddElement(group, "Table", "", "Name", rates ? "Accident Rates" : "Accident Costs");
        AddNotes(table, "HeaderNotes", {rates ? "Accident rates per year" : "Accident costs per year ($/yr)"});
        XmlNode rows = AddElement(table, "Rows");
        std::vector<HeaderColumn> header = {{"Leg Number", "LegNo"}};
        for (const TotalsColumn& column : Columns) {
            header.push_back({column.text, column.name});
        }
        header.push_back({"Total", "Tot"});
        AddHeaderRow(rows, header);
        auto format = [rates](double value) { return rates ? Format5(value) : FormatWhole(value); };
        // The column sums are sized by Columns and start at zero for each pass.
        double columnTotals[std::size(Columns)] = {};
        for (int16_t leg = 1; leg <= n; ++leg) {
            XmlNode body = AddRow(rows, "Body");
            AddColumn(body, "LegNo", Whole(leg));
            double legTotal = 0;
            for (std::size_t c = 0; c < std::size(Columns); ++c) {
                // The values come from cells the earlier groups filled through
                // LegAccTotals.Assign, so those groups are added before this one for the totals to
                // hold their results.
                const LegAccCell& cell = data_.LegAccTotals.Cell(leg, Columns[c].type);
                const double value = rates ? cell.Rate : cell.Cost;
                // The leg totals and column sums are built from unrounded values, so a printed
                // total can differ from the sum of its printed cells.
                legTotal += value;
                columnTotals[c] += value;
                AddColumn(body, Columns[c].name, format(value));
            }
            AddColumn(body, "Tot", format(legTotal));
        }
        XmlNode footer = AddRow(rows, "Footer");
        AddColumn(footer, "Label", "Total:");
        // The grand total is the sum of the column totals, which equals the sum of the leg totals.
        double sum = 0;
        for (std::size_t c = 0; c < std::size(Columns); ++c) {
            sum += columnTotals[c];
            AddColumn(footer, Columns[c].name, format(columnTotals[c]));
        }
        AddColumn(footer, "Tot", format(sum));
    }
}

} // namespace tolve

/*
 * Renders the copied roundabout data and accident results as fixed-width text lines into a
 * TextLineSink and, as it goes, stores each leg's rate and cost per accident type in the data's
 * LegAccTotals. WriteReportFile writes a header, the geometry and speed/flow input sections, the
 * accident sections and last the totals; the single vehicle, rear-end, entering, exiting and
 * sideswipe sections return early when they have no records. The totals section first runs every
 * accident section again into a sink that keeps nothing, then prints two leg-by-type tables from
 * LegAccTotals. Table rows come from the Format...Row helpers, which use RowBuilder to right-align
 * each column and to put a flag mark into the row when a value exceeds its limit. WriteArcList and
 * WriteEdgeList list the arcs and lines of an edge list, the latter also shifted by the export
 * centre.
 */
#include "report/text_report_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "accidents/roundabout_acc.h"
#include "geometry/edge_list.h"
#include "geometry/run_time_error.h"
#include "model/leg.h"
#include "model/number_format.h"
#include "model/reverse_curve.h"
#include "model/roundabout_data.h"
#include "report/report_group_logic.h"
#include "report/report_numbers.h"

namespace tolve {

namespace {

using namespace ReportNumbers;
using namespace ReportGroupLogic;

std::string Int(long long value) { return FormatInteger(value); }
// count must not be negative, as it becomes a size_t; the counts computed below are clamped with
// std::max(0, ...).
std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }
std::string Blanks(int count) { return Repeat(' ', count); }

// The usual section rule.
const std::string Stars116 = Repeat('*', 116);
// The rule of the sections that end with a blank.
const std::string Stars95 = Repeat('*', 95) + " ";
// Stars95 and Stars101 are 96 and 102 characters long with their trailing blank.
const std::string Stars101 = Repeat('*', 101) + " ";

// A section's banner: a blank line, then the title between two star lines.
void WriteBanner(TextLineSink& file, const std::string& stars, const std::string& title)
{
    file.WriteTextLine("");
    file.WriteTextLine(stars);
    file.WriteTextLine(title);
    file.WriteTextLine(stars);
}

// The rate and cost that close one leg's block of a conflict section.
void WriteLegRateAndCost(TextLineSink& file, double rate, double cost)
{
    file.WriteTextLine("  Accident Rate for leg : " + Format5(rate) + " acc/yr");
    // The leg's cost is its rate times the section's average cost, e.g. 0.12 acc/yr at 50000 gives
    // 6000 $/yr; two blank lines then end the leg's block.
    file.WriteTextLine("  Accident Cost for leg : " + FormatWhole(rate * cost) + " $/yr");
    file.WriteTextLine("");
    file.WriteTextLine("");
}

// The roundabout's total rate and cost that close a conflict section.
void WriteSectionTotal(TextLineSink& file, const std::string& accidentName, double totalRate, double cost,
                       const std::string& stars)
{
    file.WriteTextLine("  Total Roundabout " + accidentName + " Accident Rate : " + Format5(totalRate) + " acc/yr");
    // The section cost is figured once from the summed rate times the cost, not by adding the
    // printed leg costs.
    file.WriteTextLine("  Total Roundabout " + accidentName + " Accident Cost : " + FormatWhole(totalRate * cost) +
                       " $/yr");
    file.WriteTextLine("");
    file.WriteTextLine(stars);
}

// Leg type 1 has only an approach, 2 only a departure and 3 both; a null leg has neither.
bool HasApproach(const LegClass* leg) { return leg != nullptr && (leg->legType() == 1 || leg->legType() == 3); }
bool HasDeparture(const LegClass* leg) { return leg != nullptr && (leg->legType() == 2 || leg->legType() == 3); }

// Builds one table row column by column.
class RowBuilder {
public:
    // The value text and a blank, right-aligned to the width (less the room
    // a flag before it took).
    RowBuilder& Column(const std::string& text, int width)
    {
        // Example: Column("12.345", 13) pads "12.345 " to 13 places; after a flag "*** " the next
        // width of 15 shrinks to 11, so mark and column fill 15 together and the rest of the row
        // keeps its place. Text wider than the width is kept whole and pushes the rest of the row
        // right.
        row_ += TextReportWriter::PadLeft(text + " ", static_cast<int16_t>(width - shrink_));
        shrink_ = 0;
        return *this;
    }
    // The mark after the last column when value is strictly above limit;
    // the next column gives up its four places.
    RowBuilder& Flag(double value, double limit, const char* mark)
    {
        // A value equal to limit gives no mark. When the flag ends the row, shrink_ is set but no
        // column uses it, and the row simply ends with the mark.
        if (value > limit) {
            row_ += mark;
            shrink_ = 4;
        }
        return *this;
    }
    const std::string& Text() const { return row_; }

private:
    std::string row_;
    // 0, or 4 right after a mark, until the next Column call resets it.
    int shrink_ = 0;
};

} // namespace

// Holds data by reference, so it must outlive the writer; the sections write LegAccTotals through
// it.
TextReportWriter::TextReportWriter(ReportDataClass& data, std::string dataFilename, std::string reportFilename)
    : data_(data), dataFilename_(std::move(dataFilename)), reportFilename_(std::move(reportFilename))
{
}

// ---------------------------------------------------------------------------
// Fixed-width helpers
// ---------------------------------------------------------------------------

std::string TextReportWriter::PadLeft(std::string_view text, int16_t width, std::string_view fill)
{
    // The width's sign is dropped, so -5 and 5 both pad to five places.
    const std::size_t target = static_cast<std::size_t>(std::abs(static_cast<int>(width)));
    // Never cuts: text at or over the width comes back unchanged, and no fill character is needed
    // then.
    if (text.size() >= target) {
        return std::string(text);
    }
    // Only an empty fill with padding still to do throws.
    if (fill.empty()) {
        throw RunTimeError(ErrInvalidCall, "Invalid procedure call: no fill character to pad with");
    }
    // E.g. PadLeft("7", 3, " ") gives two blanks, then "7".
    return std::string(target - text.size(), fill.front()) + std::string(text);
}

// Fixed's text for value with 8, right-aligned to 17 places; coordinates and arc values use it.
std::string TextReportWriter::Field17(double value) { return PadLeft(Fixed(value, 8), 17); }

std::string TextReportWriter::FormatSVehAccRow(double Q, double R, double L, double S, double dS, double limit,
                                               double rate, double cost)
{
    // Seven columns of 11+15+15+14+13+15+12 = 95 places; when dS exceeds limit, "*** " follows the
    // dS column and the rate column gives up four places, so the row stays 95 wide as long as no
    // value overflows its column.
    RowBuilder row;
    row.Column(FormatPlain(Q), 11)
        .Column(Format3(R), 15)
        .Column(Format3(L), 15)
        .Column(Format3(S), 14)
        .Column(Format3(dS), 13)
        .Flag(dS, limit, "*** ")
        .Column(Format5(rate), 15)
        .Column(FormatWhole(cost), 12);
    return row.Text();
}

std::string TextReportWriter::FormatRearEndAccRow(int16_t leg, double Qa, double Qc, int16_t lanes, double SE,
                                                  double Ra, double Sa, double rate, double cost)
{
    // The mark goes after the entry speed Sa when it exceeds RearEndEntrySpeedLimit; rate and cost
    // come in already figured by the caller.
    RowBuilder row;
    row.Column(Int(leg), 8)
        .Column(FormatPlain(Qa), 12)
        .Column(FormatPlain(Qc), 20)
        .Column(Int(lanes), 15)
        .Column(FormatPlain(SE), 14)
        .Column(Format3(Ra), 18)
        .Column(Format3(Sa), 16)
        .Flag(Sa, RearEndEntrySpeedLimit, "*** ")
        .Column(Format5(rate), 16)
        .Column(FormatWhole(cost), 12);
    return row.Text();
}

std::string TextReportWriter::FormatEntCirAccRow(int16_t fromLeg, int16_t toLeg, double Qc, double SE, double Rc,
                                                 double Sc, double angle, double Sr, double dG, double tG, double Pe)
{
    // Two flags: "### " after the relative speed Sr and "*** " after the parameter Pe at the row's
    // end. The first column is 2 wide, so a one-digit leg fills it with its blank and a longer one
    // pushes the row right. The angle goes through Degrees before formatting.
    RowBuilder row;
    row.Column(Int(fromLeg), 2)
        .Column(Int(toLeg), 8)
        .Column(FormatPlain(Qc), 12)
        .Column(FormatPlain(SE), 13)
        .Column(Format3(Rc), 16)
        .Column(Format3(Sc), 16)
        .Column(Format3(Degrees(angle)), 14)
        .Column(Format3(Sr), 11)
        .Flag(Sr, EntCirRelativeSpeedLimit, "### ")
        .Column(Format3(dG), 16)
        .Column(Format3(tG), 11)
        .Column(Format3(Pe), 13)
        .Flag(Pe, EntCirParameterLimit, "*** ");
    return row.Text();
}

std::string TextReportWriter::FormatExitCirAccRow(int16_t fromLeg, int16_t toLeg, double Qe, double SE, double Rc,
                                                  double Sc, double angle, double Sr)
{
    // Only the relative speed Sr is flagged, at the row's end, against ExitCirRelativeSpeedLimit.
    RowBuilder row;
    row.Column(Int(fromLeg), 2)
        .Column(Int(toLeg), 8)
        .Column(FormatPlain(Qe), 11)
        .Column(FormatPlain(SE), 11)
        .Column(Format3(Rc), 16)
        .Column(Format3(Sc), 13)
        .Column(Format3(Degrees(angle)), 14)
        .Column(Format3(Sr), 11)
        .Flag(Sr, ExitCirRelativeSpeedLimit, "*** ");
    return row.Text();
}

std::string TextReportWriter::FormatSideSwipeAccRow(double Q, double QTotal, double Rnc, double Rc, double s,
                                                    double dS, double df, double rate, double cost)
{
    // df comes from the caller as the friction difference and is flagged against
    // SideSwipeFrictionLimit before the rate column.
    RowBuilder row;
    row.Column(FormatPlain(Q), 10)
        .Column(FormatPlain(QTotal), 15)
        .Column(Format3(Rnc), 15)
        .Column(Format3(Rc), 15)
        .Column(Format3(s), 15)
        .Column(Format3(dS), 13)
        .Column(Format3(df), 12)
        .Flag(df, SideSwipeFrictionLimit, "*** ")
        .Column(Format5(rate), 15)
        .Column(FormatWhole(cost), 12);
    return row.Text();
}

// ---------------------------------------------------------------------------
// The report frame
// ---------------------------------------------------------------------------

void TextReportWriter::WriteReportFile(TextLineSink& file)
{
    // Header: the two file names as passed to the constructor, then a 70-star rule.
    file.WriteTextLine("");
    file.WriteTextLine("Data file:    " + dataFilename_);
    file.WriteTextLine("Report file:  " + reportFilename_);
    file.WriteTextLine(Repeat('*', 70));
    file.WriteTextLine("");

    // Input sections come first; each accident section but Other may write nothing at all when it
    // has no records.
    WriteGeometrySection(file);
    WriteSpeedFlowSection(file);
    WriteSVehAccSection(file);
    WriteRearEndAccSection(file);
    WriteEntCirAccSection(file);
    WriteExitCirAccSection(file);
    // Sideswipe accidents are listed only with more than one circulating lane; the totals pass
    // below runs that section regardless.
    if (data_.RoundaboutCopy.RoundaboutData().CentreArea().NoOfCirculatingLanes() > 1) {
        WriteSideSwipeAccSection(file);
    }
    WriteOtherAccSection(file);
    // Totals come last: they print LegAccTotals after their own silent pass refills it.
    WriteAccTotalsSection(file);
}

// ---------------------------------------------------------------------------
// Input sections
// ---------------------------------------------------------------------------

void TextReportWriter::WriteGeometrySection(TextLineSink& file)
{
    const RoundaboutDataClass& data = data_.RoundaboutCopy.RoundaboutData();
    const CentreAreaClass& centre = data.CentreArea();
    file.WriteTextLine("");
    file.WriteTextLine("");
    file.WriteTextLine("    Geometry of Roundabout");
    // The input sections open with a plain title line and a Stars116 rule instead of a banner.
    file.WriteTextLine(Stars116);
    file.WriteTextLine("");
    file.WriteTextLine("Central Island Radius :  " + FormatPlain(centre.CentreIslandRadius()) + " m");
    file.WriteTextLine("Circulating Road Width :  " + FormatPlain(centre.CirculatingRoadWidth()) + " m");
    file.WriteTextLine("Number of Circulating Lanes :  " + Int(centre.NoOfCirculatingLanes()));
    // Each export centre coordinate is 17 wide through Field17.
    file.WriteTextLine("Export Centre x y :  " + Field17(data_.ExportCentre.X()) + " " + Field17(data_.ExportCentre.Y()));
    const int16_t edge = centre.CentreIslandEdgeType();
    // Edge type 1 reads Kerb, 2 Edge Line, any other value None.
    file.WriteTextLine(std::string("Centre Island Edge Type :  ") +
                       (edge == 1 ? "Kerb" : edge == 2 ? "Edge Line" : "None"));
    file.WriteTextLine("");
    file.WriteTextLine("");

    // Legs run from 1 to NoOfLegs and every index must give a leg, as Leg(i) is dereferenced here.
    for (int16_t i = 1; i <= data.NoOfLegs(); ++i) {
        const LegClass& leg = *data.Leg(i);
        // Each leg block lists bearing and offset, then approach and departure data by leg type,
        // and ends with two blank lines.
        file.WriteTextLine("Leg # " + Int(i));
        file.WriteTextLine("    Bearing of Leg :  " + FormatPlain(leg.LegBearing()) + " degrees");
        file.WriteTextLine("    Offset of Leg from Centre of Roundabout :  " + FormatPlain(leg.LegOffset()) + " m");
        if (HasApproach(&leg)) {
            file.WriteTextLine("");
            file.WriteTextLine("    Width of Approach Road :  " + FormatPlain(leg.EntRoadWidth()) + " m");
            file.WriteTextLine("    Number of Approach Lanes :  " + Int(leg.EntNoOfLanes()));
            file.WriteTextLine("    Offset of Approach Road from median axis :  " + FormatPlain(leg.EntOffset()) + " m");
            file.WriteTextLine("    Right Radius :  " + FormatPlain(leg.EntRightRadius()) + " m");
            file.WriteTextLine("    Left Radius :  " + FormatPlain(leg.EntLeftRadius()) + " m");
            file.WriteTextLine("");
            file.WriteTextLine("    Number of Preceeding Approach Curves :  " + Int(leg.NoOfEntReverseCurves()));
            // Curves run from 1 to NoOfEntReverseCurves and are numbered in the order stored.
            for (int k = 1; k <= leg.NoOfEntReverseCurves(); ++k) {
                const ReverseCurveDetailsClass& curve = *leg.EntReverseCurve(k);
                file.WriteTextLine("");
                file.WriteTextLine("    Preceeding Curve " + Int(k));
                file.WriteTextLine("          Right Edge Radius and Length :  " + FormatPlain(curve.RightRadius()) +
                                   " m      " + FormatPlain(curve.RightLength()) + " m");
                file.WriteTextLine("          Left Edge Radius and Length  :  " + FormatPlain(curve.LeftRadius()) +
                                   " m      " + FormatPlain(curve.LeftLength()) + " m");
            }
            file.WriteTextLine("");
        }
        // A type 3 leg prints both the approach and the departure block.
        if (HasDeparture(&leg)) {
            file.WriteTextLine("");
            file.WriteTextLine("    Width of Departure Road :  " + FormatPlain(leg.ExitRoadWidth()) + " m");
            file.WriteTextLine("    Number of Departure Lanes :  " + Int(leg.ExitNoOfLanes()));
            file.WriteTextLine("    Offset of Departure Road from median axis :  " + FormatPlain(leg.ExitOffset()) +
                               " m");
            file.WriteTextLine("    Right Radius :  " + FormatPlain(leg.ExitRightRadius()) + " m");
            file.WriteTextLine("    Left Radius :  " + FormatPlain(leg.ExitLeftRadius()) + " m");
            file.WriteTextLine("");
        }
        file.WriteTextLine("");
        file.WriteTextLine("");
    }
    file.WriteTextLine(Stars116);
}

void TextReportWriter::WriteSpeedFlowSection(TextLineSink& file)
{
    const RoundaboutDataClass& data = data_.RoundaboutCopy.RoundaboutData();
    const int16_t n = data.NoOfLegs();
    file.WriteTextLine("");
    file.WriteTextLine("");
    file.WriteTextLine("    Speed Environment and Traffic Flow Parameters for the Roundabout");
    file.WriteTextLine(Stars116);
    file.WriteTextLine("");
    file.WriteTextLine("             Leg Number       Speed Environment (km/h)");
    file.WriteTextLine(Blanks(11) + Repeat('=', 45));
    for (int16_t i = 1; i <= n; ++i) {
        const std::string leg = Int(i);
        const LegClass* l = data.Leg(i);
        // Only a type 2 leg shows "-"; a null leg still prints its speed environment.
        const bool departureOnly = l != nullptr && l->legType() == 2;
        // The leg number starts after 17 blanks and is padded to 20 places, e.g. leg "3" is
        // followed by 19 blanks, so the speed starts at column 37.
        file.WriteTextLine(Blanks(17) + leg + Blanks(std::max(0, 20 - static_cast<int>(leg.size()))) +
                           (departureOnly ? std::string("-") : FormatPlain(data.SpeedEnviro(i))));
    }
    file.WriteTextLine("");
    file.WriteTextLine("");
    file.WriteTextLine("    Annual Average Daily Traffic Flow (veh/d)");
    file.WriteTextLine("");
    // Each leg heading takes 14 places; with two legs the heading is 26 + 28 = 54 characters.
    std::string heading = "        To Leg Number     ";
    for (int16_t j = 1; j <= n; ++j) {
        const std::string leg = Int(j);
        heading += leg + Blanks(std::max(0, 14 - static_cast<int>(leg.size())));
    }
    file.WriteTextLine(heading);
    // The rule matches the heading's length, shifted four places right.
    file.WriteTextLine(Blanks(4) + Repeat('=', static_cast<int>(heading.size())));
    for (int16_t i = 1; i <= n; ++i) {
        std::string row = "    From Leg # ";
        row.append(Int(i)).append(" -> ").append(Blanks(6));
        // A cell holds a flow only when row leg i has an approach and column leg j a departure;
        // otherwise it is "-" and 13 blanks.
        const bool approach = HasApproach(data.Leg(i));
        for (int16_t j = 1; j <= n; ++j) {
            if (approach && HasDeparture(data.Leg(j))) {
                const double flow = data.TrafficFlow(i, j);
                const std::string text = FormatPlain(flow);
                // The field is measured with a place for the sign.
                const int signed_length = static_cast<int>(text.size()) + (text.front() == '-' ? 0 : 1);
                row.append(text).append(Blanks(std::max(0, 15 - signed_length)));
            } else {
                // 14 places, the same as a non-negative flow cell.
                row.append(1, '-').append(Blanks(13));
            }
        }
        file.WriteTextLine(row);
    }
    file.WriteTextLine("");
    file.WriteTextLine(Stars116);
}

// ---------------------------------------------------------------------------
// Single vehicle accidents
// ---------------------------------------------------------------------------

void TextReportWriter::WriteSVehAccSection(TextLineSink& file)
{
    const RoundaboutAccClass& acc = data_.RoundaboutCopy.RoundaboutAcc();
    const RoundaboutDataClass& data = data_.RoundaboutCopy.RoundaboutData();
    // With no records nothing is written and no SingleVehicle cell is assigned.
    if (acc.NoOfSVehAcc() < 1) {
        return;
    }
    // Arrival elements are costed at the prior-to-giveway cost, circulating and departing ones at
    // the after-giveway cost.
    const double priorCost = data_.Costs.SVeh_PriorToGivewayLineAccCost;
    const double afterCost = data_.Costs.SVeh_AfterTheGivewayLineAccCost;
    // Banner and notes come before any record is read, so a section whose records all lack flow
    // still prints them and a zero grand total.
    WriteBanner(file, Stars116, "    Single Vehicle Accidents ");
    file.WriteTextLine("");
    file.WriteTextLine("    ( *** Indicates decrease in 85th percentile speed between successive geometric elements"
                       "            )");
    file.WriteTextLine("    (     exceeds 20 km/h.                                                                "
                       "             )");
    file.WriteTextLine("    (                                                                                     "
                       "             )");
    file.WriteTextLine("    ( Notes: For circulating movements that can be considered to be a right turn, a maximum"
                       "    )");
    file.WriteTextLine("    (        decrease in 85th percentile speed of 30 km/h is deemed to be acceptable if the"
                       "            )");
    file.WriteTextLine("    (        85th percentile speed on the entry curve is less than 60 km/h.               "
                       "                       )");
    file.WriteTextLine("    (        For compound curves, the maximum decrease in 85th percentile speed between "
                       "successive     )");
    file.WriteTextLine("    (        geometric elements should be limited to 10 km/h.                             "
                       "             )");
    file.WriteTextLine("    (                                                                                     "
                       "             )");
    file.WriteTextLine("    Average cost for a single vehicle accident prior to the giveway line :  $" +
                       FormatGroupedCost(priorCost));
    file.WriteTextLine("    Average cost for a single vehicle accident after the giveway line :  $" +
                       FormatGroupedCost(afterCost));
    if (data.CentreArea().NoOfCirculatingLanes() > 1) {
        file.WriteTextLine("    Vehicle paths are in right lane.");
    }
    file.WriteTextLine("");

    const std::string rule = Blanks(97) + "=========== ===========";
    // Records arrive in runs of one FromLeg; a block collects a run's rows and totals and is
    // closed when the leg changes or after the last record.
    int16_t previousLeg = 0;
    double legRate = 0;
    double legCost = 0;
    double grandRate = 0;
    double grandCost = 0;
    bool blockOpen = false;
    int16_t blockLeg = 0;

    // Adds the block to the grand totals and stores it for blockLeg; only runs that opened a block
    // get here.
    auto closeBlock = [&] {
        file.WriteTextLine(rule);
        // The total line is 91 blanks plus "Total: ", then the rate in 9 and the cost in 12
        // places.
        file.WriteTextLine(Blanks(91) + "Total: " + PadLeft(Format5(legRate), 9) + PadLeft(FormatWhole(legCost), 12));
        file.WriteTextLine(rule);
        file.WriteTextLine("");
        grandRate += legRate;
        grandCost += legCost;
        data_.LegAccTotals.Assign(blockLeg, AccidentType::SingleVehicle, legRate, legCost);
        blockOpen = false;
    };
    auto writeLegHeading = [&](int16_t leg) {
        file.WriteTextLine("    Leg Number : " + Int(leg));
        file.WriteTextLine("    Speed Environment : " + FormatPlain(data.SpeedEnviro(leg)) + " km/h");
        file.WriteTextLine("");
        file.WriteTextLine("          Section            Traffic        Radius         Length        85th       "
                           "Decrease in     Accident    Accident");
        file.WriteTextLine("            of                Flow        of vehicle     of vehicle    percentile    "
                           "85th %tile       Rate        Cost");
        file.WriteTextLine("       vehicle path          (veh/d)       path (m)       path (m)    speed (km/h)  "
                           "speed (km/h)    (acc/yr)     ($/yr)");
        file.WriteTextLine("                               'Q'           'R'            'L'           'S'          "
                           "'dS'           'As'");
        file.WriteTextLine(Repeat('=', 120));
    };
    // Each row's cost is its own rate times the given cost; SVehSpeedDecreaseLimit decides the
    // flag on dS.
    auto row = [&](const SVehAccDetailClass& e, double cost) {
        return FormatSVehAccRow(e.Q(), e.r(), e.l(), e.s(), e.dS(), SVehSpeedDecreaseLimit, e.AccRate(),
                                e.AccRate() * cost);
    };

    for (int16_t i = 1; i <= acc.NoOfSVehAcc(); ++i) {
        const SVehAccClass& record = *acc.SVehAcc(i);
        const int16_t leg = record.FromLeg();
        // Arrival elements are listed only for the first record of a run; later records of the
        // same leg add their circulating and departing rows to the same block. A leg whose records
        // are not consecutive starts a new block each time.
        if (leg != previousLeg) {
            if (blockOpen) {
                closeBlock();
            }
            // Totals restart at each leg change; a run that opened no block is never closed, so
            // its sums reach neither the grand total nor LegAccTotals.
            legRate = 0;
            legCost = 0;
            const int16_t n = record.NoOfArrivalAcc();
            for (int k = 1; k <= n; ++k) {
                const SVehAccDetailClass& e = *record.ArrivalAcc(k);
                // Every arrival element adds to the leg totals, including ones with no flow, which
                // are not printed.
                legRate += e.AccRate();
                legCost += e.AccRate() * priorCost;
                if (e.Q() > 0) {
                    blockLeg = leg;
                    // The column headings are written only when the first arrival element has
                    // flow.
                    if (k == 1) {
                        writeLegHeading(leg);
                    }
                    // Elements run from far to near: with n = 3, k = 1 is Preceeding Curve 2, k =
                    // 2 Preceeding Curve 1 and k = 3 the Approach.
                    const std::string label =
                        k == n ? std::string("    Approach             ") : "    Preceeding Curve " + Int(n - k) + "   ";
                    file.WriteTextLine(label + row(e, priorCost));
                    blockOpen = true;
                }
            }
        }
        for (int k = 1; k <= record.NoOfCirAcc(); ++k) {
            const SVehAccDetailClass& e = *record.CirAcc(k);
            // Unlike arrival elements, circulating and departing ones add to the totals only when
            // they have flow.
            if (e.Q() > 0) {
                legRate += e.AccRate();
                legCost += e.AccRate() * afterCost;
                file.WriteTextLine("    Circulating to Leg " + Int(record.ToLeg()) + " " + row(e, afterCost));
            }
        }
        for (int k = 1; k <= record.NoOfDepartAcc(); ++k) {
            const SVehAccDetailClass& e = *record.DepartAcc(k);
            if (e.Q() > 0) {
                legRate += e.AccRate();
                legCost += e.AccRate() * afterCost;
                file.WriteTextLine("    Departing to Leg   " + Int(record.ToLeg()) + " " + row(e, afterCost));
            }
        }
        // previousLeg starts at 0, so the first record opens a run whenever its FromLeg is not 0.
        previousLeg = leg;
    }
    // The last run is closed here, as no later leg change does it.
    if (blockOpen) {
        closeBlock();
    }
    // The grand totals hold only closed blocks.
    file.WriteTextLine(rule);
    file.WriteTextLine(Blanks(85) + "Grand Total: " + PadLeft(Format5(grandRate), 9) +
                       PadLeft(FormatWhole(grandCost), 12));
    file.WriteTextLine(rule);
    file.WriteTextLine("");
    file.WriteTextLine(Stars116);
}

// ---------------------------------------------------------------------------
// Approaching rear-end accidents
// ---------------------------------------------------------------------------

void TextReportWriter::WriteRearEndAccSection(TextLineSink& file)
{
    const RoundaboutAccClass& acc = data_.RoundaboutCopy.RoundaboutAcc();
    const RoundaboutDataClass& data = data_.RoundaboutCopy.RoundaboutData();
    if (acc.NoOfRearEndAcc() < 1) {
        return;
    }
    const double cost = data_.Costs.RearEndAccCost;
    WriteBanner(file, Stars116, "    Approaching Rear-End Vehicle Accidents ");
    file.WriteTextLine("    ( *** Indicates 85th percentile speed on the approach curve exceeds maximum desirable "
                       "limit of 60 km/h )");
    file.WriteTextLine("    Average cost for an Approaching Rear-End Vehicle Accident : $" + FormatGroupedCost(cost));
    if (data.CentreArea().NoOfCirculatingLanes() > 1) {
        file.WriteTextLine("    Vehicle paths are in right lane");
    }
    file.WriteTextLine("");
    file.WriteTextLine("                               Circulating                                    Radius of");
    file.WriteTextLine("            Traffic Flow       Traffic Flow      Number of      Speed        vehicle path  "
                       "      85th         Accident     Accident");
    file.WriteTextLine("     Leg   on the approach    adjacent to the    approach     Environment       on the     "
                       "   percentile        Rate         Cost ");
    file.WriteTextLine("     No.      (veh/d)         approach (veh/d)    lanes         (km/h)       approach (m)  "
                       "  speed (km/h)     (acc/yr)      ($/yr)");
    file.WriteTextLine("               'Qa'                'Qci'           'Na'          'SE'            'Ra'      "
                       "      'Sa'           'Ar'");
    file.WriteTextLine(Repeat('=', 132));

    int16_t previousLeg = 0;
    double totalRate = 0;
    double totalCost = 0;
    // Records are read in stored order; the run test below compares each FromLeg only with the one
    // before it.
    for (int16_t i = 1; i <= acc.NoOfRearEndAcc(); ++i) {
        const RearEndAccClass& record = *acc.RearEndAcc(i);
        const int16_t leg = record.FromLeg();
        // Of each run of records of one entry leg only the first counts.
        if (leg == previousLeg) {
            continue;
        }
        previousLeg = leg;
        // The rate is totalled and assigned even when Qa is 0; only the printed row depends on Qa.
        const double rate = record.AccRate();
        totalRate += rate;
        totalCost += rate * cost;
        // Stored under the record's FromLeg, with the rate times the rear-end cost.
        data_.LegAccTotals.Assign(leg, AccidentType::RearEnd, rate, rate * cost);
        if (record.Qa() > 0) {
            file.WriteTextLine(FormatRearEndAccRow(leg, record.Qa(), record.Qc(), record.nA(), data.SpeedEnviro(leg),
                                                   record.Ra(), record.Sa(), rate, rate * cost));
        }
    }
    const std::string rule = Blanks(108) + "===========  ===========";
    file.WriteTextLine(rule);
    // The cost is padded to 13 so it sits under the rule's second block after its two blanks.
    file.WriteTextLine(Blanks(102) + "Total: " + PadLeft(Format5(totalRate), 9) + PadLeft(FormatWhole(totalCost), 13));
    file.WriteTextLine(rule);
    file.WriteTextLine("");
    file.WriteTextLine(Stars116);
}

// ---------------------------------------------------------------------------
// Entering/circulating accidents
// ---------------------------------------------------------------------------

void TextReportWriter::WriteEntCirAccSection(TextLineSink& file)
{
    const RoundaboutAccClass& acc = data_.RoundaboutCopy.RoundaboutAcc();
    const RoundaboutDataClass& data = data_.RoundaboutCopy.RoundaboutData();
    if (acc.NoOfEntCirAcc() < 1) {
        return;
    }
    const double cost = data_.Costs.EntCirAccCost;
    // The circulating lane count is printed in every leg block and decides the right-lane note.
    const int16_t lanes = data.CentreArea().NoOfCirculatingLanes();
    WriteBanner(file, Stars116, "        Entering / Circulating Vehicle Accidents");
    file.WriteTextLine("    ( *** Indicates Entering / Circulating Vehicle Accident parameter combination exceeds "
                       "maximum desirable limit of 300          )");
    file.WriteTextLine("    ( ### Indicates that the relative speed between entering and circulating vehicles exceeds "
                       "maximum desirable limit of 50 km/h  )");
    file.WriteTextLine("    Average cost for a Entering/ Circulating Vehicle Accident : $" + FormatGroupedCost(cost));
    if (lanes > 1) {
        file.WriteTextLine("    Vehicle paths are in right lane");
    }
    file.WriteTextLine("");

    // Only the rate is summed; the section cost is figured once from it in WriteSectionTotal.
    double totalRate = 0;
    for (int16_t i = 1; i <= acc.NoOfEntCirAcc(); ++i) {
        const EntCirAccClass& record = *acc.EntCirAcc(i);
        // A record with no entering flow is left out entirely: no block, no total, no EntCir cell.
        if (record.Qa() == 0) {
            continue;
        }
        // Each record with flow gets its own block: leg data, a crossing-paths table and the leg's
        // rate and cost.
        file.WriteTextLine("  Leg Number : " + Int(record.FromLeg()));
        file.WriteTextLine("  Traffic Flow Entering : " + FormatPlain(record.Qa()) + " veh/d");
        file.WriteTextLine("  Radius of entering vehicle path : " + Format3(record.Ra()) + " m");
        file.WriteTextLine("  85th Percentile Speed \\ Entry speed : " + Format3(record.Sa()) + " km/h");
        file.WriteTextLine("  Number of Circulating Lanes : " + Int(lanes));
        file.WriteTextLine("");
        file.WriteTextLine("  Crossing Paths ");
        file.WriteTextLine("                     Circulating                 Radius of                     Angle at   "
                           "                 Distance");
        file.WriteTextLine("      From     To      Traffic       Speed      Circulating     85th %tile     Crossing   "
                           " Relative           To       Travel");
        file.WriteTextLine("      Leg      Leg      Flow      Environment   vehicle path    Circulating      point    "
                           "  Speed          Giveway      Time      Accident");
        file.WriteTextLine("     Number   Number   (veh/d)       (km/h)         (m)         Speed (km/h)   (degrees)  "
                           "  (km/h)         Line (m)   (seconds)   Parameter");
        file.WriteTextLine("                        'Qci'         'SE'         'Rci'           'Sci'                  "
                           "  'Sri'            'dGi'      'tGi'       'Pe'");
        file.WriteTextLine(Repeat('=', 140));
        for (int16_t j = 1; j <= record.NoOfConflictPaths(); ++j) {
            const EntCirAccDetailClass& path = *record.ConflictPath(j);
            // Paths with no circulating flow are skipped; the record's rate does not come from its
            // paths.
            if (path.Qc() == 0) {
                continue;
            }
            // Distance to the giveway line from travel time and circulating speed: Tm / 3.6 * Sc
            // turns km/h into m/s, e.g. Tm = 2 s at Sc = 36 km/h gives 20 m.
            const double dG = path.Tm() / 3.6 * path.Sc();
            // The speed environment shown is that of the path's FromLeg, not the record's.
            file.WriteTextLine(Blanks(7) + FormatEntCirAccRow(path.FromLeg(), path.ToLeg(), path.Qc(),
                                                              data.SpeedEnviro(path.FromLeg()), path.Rc(), path.Sc(),
                                                              path.Angle(), path.Sr(), dG, path.Tm(), path.Pe()));
        }
        // Rate, average relative speed and average travel time are the record's own values,
        // printed after its paths.
        const double rate = record.AccRate();
        file.WriteTextLine("");
        file.WriteTextLine("  Average relative 85th percentile speed : " + Format3(record.Sra()) + " km/h");
        file.WriteTextLine("  Average travel time from giveway line : " + Format3(record.Tga()) + " seconds");
        WriteLegRateAndCost(file, rate, cost);
        totalRate += rate;
        // Assigned to the record's entry leg.
        data_.LegAccTotals.Assign(record.FromLeg(), AccidentType::EntCir, rate, rate * cost);
    }
    WriteSectionTotal(file, "Entering/Circulating Vehicle", totalRate, cost, Stars116);
}

// ---------------------------------------------------------------------------
// Exiting/circulating accidents
// ---------------------------------------------------------------------------

void TextReportWriter::WriteExitCirAccSection(TextLineSink& file)
{
    const RoundaboutAccClass& acc = data_.RoundaboutCopy.RoundaboutAcc();
    const RoundaboutDataClass& data = data_.RoundaboutCopy.RoundaboutData();
    if (acc.NoOfExitCirAcc() < 1) {
        return;
    }
    const double cost = data_.Costs.ExitCirAccCost;
    WriteBanner(file, Stars95, "    Exiting / Circulating Vehicle Accidents");
    file.WriteTextLine("    ( *** Indicates relative speed between exiting and circulating vehicles exceeds maximum "
                       "desirable limit of 35 km/h )");
    file.WriteTextLine("    Average cost for a Exiting/ Circulating Vehicle Accident : $" + FormatGroupedCost(cost));
    // This note is printed whatever the lane count.
    file.WriteTextLine("    Vehicle paths are in inner and outer lanes.");
    file.WriteTextLine("");

    double totalRate = 0;
    for (int16_t i = 1; i <= acc.NoOfExitCirAcc(); ++i) {
        const ExitCirAccClass& record = *acc.ExitCirAcc(i);
        // Records with no circulating flow are skipped entirely, as in the entering section.
        if (record.Qc() == 0) {
            continue;
        }
        // The leg shown, and used for the ExitCir cell, comes from FindExitLeg, not from the
        // record's FromLeg.
        const int16_t exitLeg = FindExitLeg(data, record);
        file.WriteTextLine("  Departure Leg Number : " + Int(exitLeg));
        file.WriteTextLine("  Circulating Traffic Flow : " + FormatPlain(record.Qc()) + " veh/d");
        file.WriteTextLine("  Radius of circulating vehicle path : " + Format3(record.Rc()) + " m");
        file.WriteTextLine("  85th Percentile Circulating Speed : " + Format3(record.Sc()) + " km/h");
        file.WriteTextLine("");
        file.WriteTextLine("  Crossing Paths ");
        file.WriteTextLine(" " + Repeat('*', 16));
        file.WriteTextLine("                      Exiting     Speed      Circulating                 Angle of");
        file.WriteTextLine("      From    To      Traffic   Environment  path Radius   85th %tile    crossing    "
                           "Relative");
        file.WriteTextLine("      Leg     Leg      Flow     of Exiting   of Exiting      Exiting       paths      "
                           "Speed");
        file.WriteTextLine("     Number  Number   (veh/d)   path (km/h)  Vehicle (m)   Speed (km/h)  (degrees)    "
                           "(km/h)");
        file.WriteTextLine("                       'Qei'       'SE'         'Rei'         'Sei'                    "
                           "'Sri'");
        file.WriteTextLine(Repeat('=', 93));
        for (int16_t k = 1; k <= record.NoOfConflictPaths(); ++k) {
            const ExitCirAccDetailClass& path = *record.ConflictPath(k);
            // Paths without exiting flow are skipped.
            if (path.Qe() == 0) {
                continue;
            }
            file.WriteTextLine(Blanks(7) + FormatExitCirAccRow(path.FromLeg(), path.ToLeg(), path.Qe(),
                                                               data.SpeedEnviro(path.FromLeg()), path.Rc(), path.Sc(),
                                                               path.Angle(), path.Sr()));
        }
        const double rate = record.AccRate();
        file.WriteTextLine("");
        file.WriteTextLine("  Average relative 85th percentile speed : " + Format3(record.Sra()) + " km/h");
        WriteLegRateAndCost(file, rate, cost);
        totalRate += rate;
        data_.LegAccTotals.Assign(exitLeg, AccidentType::ExitCir, rate, rate * cost);
    }
    // Closes with Stars101, unlike the entering section's Stars116.
    WriteSectionTotal(file, "Exiting/ Circulating Vehicle", totalRate, cost, Stars101);
}

// ---------------------------------------------------------------------------
// Sideswipe accidents
// ---------------------------------------------------------------------------

void TextReportWriter::WriteSideSwipeAccSection(TextLineSink& file)
{
    const RoundaboutAccClass& acc = data_.RoundaboutCopy.RoundaboutAcc();
    const RoundaboutDataClass& data = data_.RoundaboutCopy.RoundaboutData();
    if (acc.NoOfSideSwipeAcc() < 1) {
        return;
    }
    const double cost = data_.Costs.SideSwipeAccCost;
    WriteBanner(file, Stars116, "    SideSwipe Vehicle Accidents ");
    file.WriteTextLine("    ( *** Indicates difference in potential side friction factor exceeds maximum desirable "
                       "limit of 0.7 )");
    file.WriteTextLine("    Average cost for a SideSwipe Accident :  $" + FormatGroupedCost(cost));
    file.WriteTextLine("    Vehicle paths are in cutting lanes and in right lane");
    file.WriteTextLine("");

    // Block and grand totals here use the one sideswipe cost for every element.
    const std::string rule = Blanks(122) + "=========== ===========";
    int16_t previousLeg = 0;
    bool blockOpen = false;
    int16_t blockLeg = 0;
    double blockRate = 0;
    double blockCost = 0;
    double sectionRate = 0;
    double sectionCost = 0;

    // Leaves blockOpen as it is; the caller resets it after a leg change.
    auto closeBlock = [&] {
        file.WriteTextLine(rule);
        file.WriteTextLine(Blanks(116) + "Total: " + PadLeft(Format5(blockRate), 9) +
                           PadLeft(FormatWhole(blockCost), 12));
        file.WriteTextLine(rule);
        file.WriteTextLine("");
        sectionRate += blockRate;
        sectionCost += blockCost;
        data_.LegAccTotals.Assign(blockLeg, AccidentType::SideSwipe, blockRate, blockCost);
    };
    auto writeLegHeading = [&](int16_t leg) {
        file.WriteTextLine("    Leg Number : " + Int(leg));
        file.WriteTextLine("    Speed Environment : " + FormatPlain(data.SpeedEnviro(leg)) + " km/h");
        file.WriteTextLine("");
        file.WriteTextLine("                       Traffic Flow       Total         Radius of      Radius of       "
                           "85th     Change in 85th");
        file.WriteTextLine("       Section        for Particular   Traffic Flow   vehicle path   vehicle path   %ile "
                           "Speed   %ile Speed      Diff.       Accident    Accident");
        file.WriteTextLine("     of vehicle          Movement       on element    (Not Cutting)    (Cutting)     "
                           "(Cutting)    (Cutting)     in Side        Rate        Cost");
        file.WriteTextLine("        path             (veh/d)         (veh/d)          (m)            (m)          "
                           "(km/h)        (km/h)     Frictions     (acc/yr)     ($/yr)");
        file.WriteTextLine("                           'Q'            'Qt'            'R'            'Rc'          "
                           "'Sc'         'dSc'        'df'         'Ass'");
        file.WriteTextLine(Repeat('=', 145));
    };
    auto row = [&](const SideSwipeAccDetailClass& e) {
        // df is the absolute difference of the not-cutting and cutting friction values, e.g. 0.3
        // and 1.1 give 0.8, which is flagged when above SideSwipeFrictionLimit.
        return FormatSideSwipeAccRow(e.Q(), e.QTotal(), e.Rnc(), e.Rc(), e.s(), e.dS(), std::fabs(e.Fnc() - e.Fc()),
                                     e.AccRate(), e.AccRate() * cost);
    };
    // Circulating and departing elements add to the block with or without flow; only those with
    // flow are printed.
    auto movementElement = [&](const SideSwipeAccDetailClass& e, const std::string& label) {
        blockRate += e.AccRate();
        blockCost += e.AccRate() * cost;
        if (e.Q() > 0) {
            file.WriteTextLine(label + row(e));
        }
    };

    // Records are grouped by FromLeg in runs as in the single vehicle section; each record's ToLeg
    // labels its circulating and departing rows.
    for (int16_t i = 1; i <= acc.NoOfSideSwipeAcc(); ++i) {
        const SideSwipeAccClass& record = *acc.SideSwipeAcc(i);
        const int16_t f = record.FromLeg();
        const int16_t t = record.ToLeg();
        if (f != previousLeg) {
            if (blockOpen) {
                closeBlock();
                blockOpen = false;
            }
            blockRate = 0;
            blockCost = 0;
            const int16_t n = record.NoOfArrivalAcc();
            const LegClass* leg = data.Leg(f);
            // Arrival rows are printed and counted only when the entry leg has more than one lane;
            // a null leg counts as one lane.
            const bool severalLanes = leg != nullptr && leg->EntNoOfLanes() > 1;
            for (int u = 1; u <= n; ++u) {
                const SideSwipeAccDetailClass& e = *record.ArrivalAcc(u);
                // Elements without flow are neither printed nor counted and open no block.
                if (!(e.Q() > 0)) {
                    continue;
                }
                blockLeg = f;
                // Headings depend on the first element having flow, even when a single-lane leg
                // then prints no arrival rows under them.
                if (u == 1) {
                    writeLegHeading(f);
                }
                if (severalLanes) {
                    const std::string label =
                        u == n ? std::string("  Approach             ") : "  Preceeding Curve " + Int(n - u) + "   ";
                    file.WriteTextLine(label + row(e));
                    blockRate += e.AccRate();
                    blockCost += e.AccRate() * cost;
                }
                // Any arrival element with flow opens the block, so a single-lane leg still gets
                // its block closed and assigned.
                blockOpen = true;
            }
        }
        for (int k = 1; k <= record.NoOfCirAcc(); ++k) {
            movementElement(*record.CirAcc(k), "  Circulating to Leg " + Int(t) + " ");
        }
        for (int k = 1; k <= record.NoOfDepartAcc(); ++k) {
            movementElement(*record.DepartAcc(k), "  Departing to Leg   " + Int(t) + " ");
        }
        previousLeg = f;
    }
    if (blockOpen) {
        closeBlock();
    }
    // The grand totals hold only closed blocks.
    file.WriteTextLine(rule);
    file.WriteTextLine(Blanks(110) + "Grand Total: " + PadLeft(Format5(sectionRate), 9) +
                       PadLeft(FormatWhole(sectionCost), 12));
    file.WriteTextLine(rule);
    file.WriteTextLine("");
    file.WriteTextLine(Stars116);
}

// ---------------------------------------------------------------------------
// Other accidents and totals
// ---------------------------------------------------------------------------

void TextReportWriter::WriteOtherAccSection(TextLineSink& file)
{
    const RoundaboutAccClass& acc = data_.RoundaboutCopy.RoundaboutAcc();
    const int16_t n = data_.RoundaboutCopy.RoundaboutData().NoOfLegs();
    const double cost = data_.Costs.OtherAccCost;
    const std::string rule = "  " + Repeat('=', 53);
    WriteBanner(file, Stars95, "    Other Accidents");
    file.WriteTextLine("    Other Accidents include all accidents other than the five major accident types.");
    file.WriteTextLine("    Average cost for Other Accidents : $" + FormatGroupedCost(cost));
    file.WriteTextLine("");
    file.WriteTextLine("");
    file.WriteTextLine("                    Accident Rate        Accident Cost");
    file.WriteTextLine("     Leg Number       (acc/yr)               ($/yr)   ");
    file.WriteTextLine(rule);

    double total = 0;
    // Every leg from 1 to NoOfLegs gets a rate from OtherAccRateOfLeg, and every one, zero
    // included, is totalled and assigned; only positive rates get a row.
    for (int16_t leg = 1; leg <= n; ++leg) {
        const double rate = OtherAccRateOfLeg(acc, leg);
        if (rate > 0) {
            file.WriteTextLine(PadLeft(Int(leg), 10) + PadLeft(Format5(rate), 20) + PadLeft(FormatWhole(rate * cost), 20));
        }
        total += rate;
        data_.LegAccTotals.Assign(leg, AccidentType::Other, rate, rate * cost);
    }
    file.WriteTextLine(rule);
    // 14 + 16 places put the total rate where the leg rows' 10 + 20 put theirs.
    file.WriteTextLine(PadLeft("Total: ", 14) + PadLeft(Format5(total), 16) + PadLeft(FormatWhole(total * cost), 20));
    file.WriteTextLine(rule);
    file.WriteTextLine("");
    file.WriteTextLine(Stars101);
}

void TextReportWriter::WriteAccTotalsSection(TextLineSink& file)
{
    // Refill the per-leg totals from the current results; nothing of this
    // pass is kept.
    {
        // Each section writes into a sink that keeps nothing, so only its LegAccTotals assignments
        // count; the sideswipe section runs here whatever the lane count.
        DiscardingTextSink scratch;
        WriteSVehAccSection(scratch);
        WriteRearEndAccSection(scratch);
        WriteEntCirAccSection(scratch);
        WriteExitCirAccSection(scratch);
        WriteSideSwipeAccSection(scratch);
        WriteOtherAccSection(scratch);
    }

    const int16_t n = data_.RoundaboutCopy.RoundaboutData().NoOfLegs();
    const std::string rule = "  " + Repeat('=', 115);
    // Prints one table of the cells, rates when rates is true, else costs; each leg row holds the
    // leg in 10 places, then each type and the leg's sum in 15.
    auto table = [&](bool rates) {
        auto format = [rates](double value) { return rates ? Format5(value) : FormatWhole(value); };
        // One sum per accident type; types are numbered 1 to NoOfAccidentTypes, so type t goes to
        // index t - 1.
        double columnSums[NoOfAccidentTypes] = {};
        for (int16_t leg = 1; leg <= n; ++leg) {
            std::string line = PadLeft(Int(leg), 10);
            double legSum = 0;
            for (int t = 1; t <= NoOfAccidentTypes; ++t) {
                const LegAccCell& cell = data_.LegAccTotals.Cell(leg, static_cast<AccidentType>(t));
                const double value = rates ? cell.Rate : cell.Cost;
                line += PadLeft(format(value), 15);
                legSum += value;
                columnSums[t - 1] += value;
            }
            // E.g. a leg with 0.1 single vehicle, 0.2 rear-end and nothing else sums to 0.3.
            line += PadLeft(format(legSum), 15);
            file.WriteTextLine(line);
        }
        file.WriteTextLine(rule);
        std::string line = PadLeft("Total: ", 10);
        double sum = 0;
        for (const double columnSum : columnSums) {
            line += PadLeft(format(columnSum), 15);
            sum += columnSum;
        }
        // The corner cell is the sum of the column sums.
        line += PadLeft(format(sum), 15);
        file.WriteTextLine(line);
        file.WriteTextLine(rule);
    };

    // Both tables share one layout; the cost table's heading sets its type names one place further
    // right.
    WriteBanner(file, Stars95, "    Accident Totals");
    file.WriteTextLine("");
    file.WriteTextLine("    Accident rates per year");
    file.WriteTextLine("");
    file.WriteTextLine("        Leg       Single       Approaching     Entering/       Exiting/" + Blanks(40));
    file.WriteTextLine("       Number     Vehicle       Rear-End      Circulating    Circulating     SideSwipe        "
                       "Other          Total");
    file.WriteTextLine(rule);
    // Rates first, then costs, both read from the same cells.
    table(true);

    file.WriteTextLine("");
    file.WriteTextLine("");
    file.WriteTextLine("    Accident costs per year ($/yr)");
    file.WriteTextLine("");
    file.WriteTextLine("        Leg        Single       Approaching     Entering/       Exiting/" + Blanks(40));
    file.WriteTextLine("       Number      Vehicle       Rear-End      Circulating    Circulating     SideSwipe        "
                       "Other          Total");
    file.WriteTextLine(rule);
    table(false);
    file.WriteTextLine("");
    file.WriteTextLine(Stars101);
}

// ---------------------------------------------------------------------------
// Geometry listings
// ---------------------------------------------------------------------------

void TextReportWriter::WriteArcList(TextLineSink& file, const EdgeListClass& list)
{
    // Points are printed as stored, each coordinate 17 wide.
    auto point = [](const PointClass& p) { return Field17(p.X()) + " " + Field17(p.Y()); };
    for (int i = 1; i <= list.NoOfArcs(); ++i) {
        const ArcEdgeClass& arc = *list.ArcEdge(i);
        file.WriteTextLine("Start x y     : " + point(arc.StartPoint()));
        file.WriteTextLine("Centre x y    : " + point(arc.Centre()));
        file.WriteTextLine("End x y       : " + point(arc.EndPoint()));
        file.WriteTextLine("Start Angle   : " + Field17(arc.StartAngle()));
        file.WriteTextLine("End Angle     : " + Field17(arc.EndAngle()));
        file.WriteTextLine("Radius        : " + Field17(arc.Radius()));
        file.WriteTextLine("Length        : " + Field17(arc.Length()));
        // Curve type and arc direction go through Field17 here, but as whole numbers in
        // WriteEdgeList.
        file.WriteTextLine("Curve Type    : " + Field17(arc.CurveType()));
        file.WriteTextLine("Arc Direction : " + Field17(arc.ArcDirection()));
    }
}

void TextReportWriter::WriteEdgeList(TextLineSink& file, const EdgeListClass& list, std::string_view kind)
{
    // Every shifted point adds the export centre, e.g. (10, 5) with centre (1000, 2000) prints as
    // (1010, 2005).
    const double dx = data_.ExportCentre.X();
    const double dy = data_.ExportCentre.Y();
    auto original = [](const PointClass& p) { return Field17(p.X()) + " " + Field17(p.Y()); };
    auto shifted = [dx, dy](const PointClass& p) { return Field17(p.X() + dx) + " " + Field17(p.Y() + dy); };
    auto whole = [](long long v) { return PadLeft(Int(v), 17); };
    const std::string startOrig = "Start xy(Orig)                               : ";
    const std::string endOrig = "End xy(Orig)                                 : ";

    // Any kind other than Centre, Arc or Line writes nothing.
    if (kind == "Centre") {
        for (int i = 1; i <= list.NoOfArcs(); ++i) {
            const ArcEdgeClass& arc = *list.ArcEdge(i);
            // Centre lists give the shifted centre but only the original start and end, and no
            // blank line follows them.
            file.WriteTextLine("Centre x y    : " + shifted(arc.Centre()));
            file.WriteTextLine(startOrig + original(arc.StartPoint()));
            file.WriteTextLine(endOrig + original(arc.EndPoint()));
            file.WriteTextLine("Start Angle   : " + Field17(arc.StartAngle()));
            file.WriteTextLine("End Angle     : " + Field17(arc.EndAngle()));
            file.WriteTextLine("Radius        : " + Field17(arc.Radius()));
            file.WriteTextLine("Length        : " + Field17(arc.Length()));
            file.WriteTextLine("Curve Type    : " + whole(arc.CurveType()));
            file.WriteTextLine("Arc Direction : " + whole(arc.ArcDirection()));
        }
    } else if (kind == "Arc") {
        for (int i = 1; i <= list.NoOfArcs(); ++i) {
            const ArcEdgeClass& arc = *list.ArcEdge(i);
            file.WriteTextLine("Start x y     : " + shifted(arc.StartPoint()));
            file.WriteTextLine(startOrig + original(arc.StartPoint()));
            file.WriteTextLine("Centre x y    : " + shifted(arc.Centre()));
            file.WriteTextLine("End x y       : " + shifted(arc.EndPoint()));
            file.WriteTextLine(endOrig + original(arc.EndPoint()));
            file.WriteTextLine("Start Angle   : " + Field17(arc.StartAngle()));
            file.WriteTextLine("End Angle     : " + Field17(arc.EndAngle()));
            file.WriteTextLine("Radius        : " + Field17(arc.Radius()));
            file.WriteTextLine("Length        : " + Field17(arc.Length()));
            file.WriteTextLine("Curve Type    : " + whole(arc.CurveType()));
            file.WriteTextLine("Arc Direction : " + whole(arc.ArcDirection()));
        }
        file.WriteTextLine("");
    } else if (kind == "Line") {
        // Line lists show shifted ends and the line type as a whole number.
        for (int i = 1; i <= list.NoOfLines(); ++i) {
            const LineEdgeClass& line = *list.LineEdge(i);
            file.WriteTextLine("Start x y     : " + shifted(line.StartPoint()));
            file.WriteTextLine("End x y       : " + shifted(line.EndPoint()));
            file.WriteTextLine("Line Type     : " + whole(line.LineType()));
        }
        file.WriteTextLine("");
    }
}

} // namespace tolve

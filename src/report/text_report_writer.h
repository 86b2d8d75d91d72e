#pragma once

// The contents of the plain-text safety report: the header lines, the input
// sections, one section per accident type and the per-leg totals, laid out
// in fixed-width columns for reading in a monospaced font.
//
// Column idiom of every table row: a value in its number form followed by
// one blank, right-aligned by blanks to the column's width and never cut, so
// that a value too long for its column pushes the rest of the row right. A
// flagged value (strictly above its limit) gets "*** " or "### " right after
// its column, and the next column is 4 narrower, so that the columns after
// it keep their places.

#include <cstdint>
#include <string>
#include <string_view>

#include "report/report_data.h"
#include "report/text_report_sink.h"

namespace tolve {

class EdgeListClass;

class TextReportWriter {
public:
    // data: the report's prepared copies (paths and accident rates already
    // regenerated); the accident sections assign its LegAccTotals.
    // dataFilename and reportFilename are the names the header lines show.
    TextReportWriter(ReportDataClass& data, std::string dataFilename, std::string reportFilename);

    // The whole report: the five header lines, then the sections in order
    // (geometry, speeds and flows, single vehicle, rear-end,
    // entering/circulating, exiting/circulating, sideswipe with more than
    // one circulating lane only, other accidents, totals).
    void WriteReportFile(TextLineSink& file);

    void WriteGeometrySection(TextLineSink& file);
    void WriteSpeedFlowSection(TextLineSink& file);
    // Each accident section writes nothing when its record list is empty
    // (other accidents excepted, which are always written) and assigns the
    // LegAccTotals cells of its own accident type.
    void WriteSVehAccSection(TextLineSink& file);
    void WriteRearEndAccSection(TextLineSink& file);
    void WriteEntCirAccSection(TextLineSink& file);
    void WriteExitCirAccSection(TextLineSink& file);
    void WriteSideSwipeAccSection(TextLineSink& file);
    void WriteOtherAccSection(TextLineSink& file);
    // Refills LegAccTotals by running the six accident sections into a sink
    // that keeps nothing, then writes the tables of rates and costs per leg.
    void WriteAccTotalsSection(TextLineSink& file);

    // Listings of one edge list, not part of the report's sections. Every
    // value is written in eight decimals (or as a whole number) right-aligned
    // in 17 characters. WriteArcList lists every arc unshifted;
    // WriteEdgeList lists the arcs ("Centre" or "Arc") or the lines ("Line")
    // with points shifted by the export centre; any other kind writes nothing.
    void WriteArcList(TextLineSink& file, const EdgeListClass& list);
    void WriteEdgeList(TextLineSink& file, const EdgeListClass& list, std::string_view kind);

    // The text preceded by as many copies of fill's first character as make
    // it |width| characters long; never shortened. An empty fill raises
    // RunTimeError(ErrInvalidCall) when padding is needed.
    static std::string PadLeft(std::string_view text, int16_t width, std::string_view fill = " ");

    // The value columns of one table row of each accident type.
    static std::string FormatSVehAccRow(double Q, double R, double L, double S, double dS, double limit, double rate,
                                        double cost);
    static std::string FormatRearEndAccRow(int16_t leg, double Qa, double Qc, int16_t lanes, double SE, double Ra,
                                           double Sa, double rate, double cost);
    static std::string FormatEntCirAccRow(int16_t fromLeg, int16_t toLeg, double Qc, double SE, double Rc, double Sc,
                                          double angle, double Sr, double dG, double tG, double Pe);
    static std::string FormatExitCirAccRow(int16_t fromLeg, int16_t toLeg, double Qe, double SE, double Rc, double Sc,
                                           double angle, double Sr);
    static std::string FormatSideSwipeAccRow(double Q, double QTotal, double Rnc, double Rc, double s, double dS,
                                             double df, double rate, double cost);

    // A value in eight decimals right-aligned in 17 characters (a longer
    // text stays whole).
    static std::string Field17(double value);

private:
    ReportDataClass& data_;
    std::string dataFilename_;
    std::string reportFilename_;
};

} // namespace tolve

#include "layout/entry_lane_lines.h"

#include "geometry/constants.h"
#include "geometry/edge_list.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "geometry/layout_containers.h"
#include "geometry/tolve_utility.h"
#include "layout/carriageway_edges.h"
#include "layout/layout_driver.h"
#include "model/centre_area.h"
#include "model/leg.h"

namespace tolve {

namespace {

using CarriagewayEdges::CirculatingLanes;
using CarriagewayEdges::DistanceFromCentre;
using CarriagewayEdges::OutwardLength;
using CarriagewayEdges::StraightTolerance;

// One line: its position point P on the segment tR -> tL, the radius of the
// circulating circle it aims at and its line type.
struct LineSpec {
    PointRecord P;
    double rt = 0;
    int16_t lineType = LayoutStyle::Dashed;
};

// Builds the element and outward line of one line into list and answers the
// line's curve type. The list stays empty when a needed crossing with the
// outer circle does not exist.
int16_t BuildLine(const LineSpec& spec, double beta, double ro, EdgeListClass& list)
{
    const PointRecord O{};
    PointRecord F;
    double r = 0;
    double startAngle = 0;
    double endAngle = 0;
    const int16_t kind = CarriagewayEdges::ChooseTangentCircle(CarriagewayEdges::Side::Entry, spec.P, beta, spec.rt,
                                                               F, r, startAngle, endAngle);

    PointRecord X1;
    PointRecord X2;
    PointRecord start;
    PointRecord end;
    bool straight = true;
    if (kind == 0) {
        end = Geometry::GetPointAtBearing(spec.P, ro + OutwardLength, beta + Pi);
        if (!Geometry::IntersectLineCircle(spec.P, beta, O, ro, X1, X2))
            return 1;
        start = X1;
    } else {
        if (r < StraightRadius && ro < DistanceFromCentre(spec.P) - StraightTolerance) {
            straight = false;
            if (!Geometry::IntersectCircles(F, r, O, ro, X1, X2))
                return kind;
            start = kind == 1 ? X2 : X1;
            end = spec.P;
            double distK = 0;
            double bearingK = 0;
            Geometry::CalcDistAndBearing(F, start, distK, bearingK);
            if (kind == 1)
                endAngle = bearingK;
            else
                startAngle = bearingK;
        } else {
            if (!Geometry::IntersectLineCircle(spec.P, beta, O, ro, X1, X2))
                return kind;
            start = X1;
            end = Geometry::GetPointAtBearing(X1, OutwardLength, beta + Pi);
        }
    }

    const auto side = CarriagewayEdges::Side::Entry;
    if (straight)
        CarriagewayEdges::AddStraight(side, list, spec.lineType, start, end, beta);
    else
        CarriagewayEdges::AddCurve(side, list, spec.lineType, kind, F, r, start, end, startAngle, endAngle);

    CarriagewayEdges::AddOutwardLine(list, end, beta, spec.lineType);
    return kind == 0 ? int16_t{1} : kind;
}

} // namespace

void GenerateEntLaneLines(const CentreAreaClass& area, const LegClass& leg, LegEdgeListClass& legEdges,
                          const PointRecord& tR, const PointRecord& tL)
{
    while (legEdges.NoOfEntLaneMarkingCurves() > 0)
        legEdges.DeleteEntLaneMarkingCurve(legEdges.NoOfEntLaneMarkingCurves());

    const int16_t N = leg.EntNoOfLanes();
    if (N < 1) {
        // No lanes, no lines: nothing is divided by the lane count.
        legEdges.EntCentreLine().Initialize();
        legEdges.EntInnerLaneCentreLine().Initialize();
        legEdges.EntOuterLaneCentreLine().Initialize();
        return;
    }

    const double rc = area.CentreIslandRadius();
    const double w = area.CirculatingRoadWidth();
    const int16_t n = area.NoOfCirculatingLanes();
    const double ro = rc + w;
    const double beta = TOLVE_Utility::DegToRad(leg.LegBearing());
    const double lanes = static_cast<double>(N);

    double d = 0;
    double b = 0;
    Geometry::CalcDistAndBearing(tR, tL, d, b);

    // Builds the line through the point along metres from tR towards tL,
    // aimed at the circle of radius rt, into dest; answers its curve type.
    const auto writeLine = [&](double along, double rt, int16_t lineType, EdgeListClass& dest) {
        LineSpec spec;
        spec.P = Geometry::GetPointAtBearing(tR, along, b);
        spec.rt = rt;
        spec.lineType = lineType;
        EdgeListClass list;
        const int16_t kind = BuildLine(spec, beta, ro, list);
        list.CopyDataTo(dest);
        return kind;
    };

    // Lane lines 1 .. N - 1.
    for (int k = 2; k <= N; ++k) {
        const int j = k - 1;
        legEdges.AddEntLaneMarkingCurve();
        const auto jj = static_cast<int16_t>(j);
        legEdges.SetEntLaneMarkingCurveType(jj, writeLine((d / lanes) * j, rc + j * w / CirculatingLanes(n),
                                                          LayoutStyle::Dashed, *legEdges.EntLaneMarkings(jj)));
    }

    // The carriageway, inner-lane and outer-lane centre lines.
    legEdges.SetEntCentreLineCurveType(
        writeLine(d / 2, rc + w / 2, LayoutStyle::DashDotDot, legEdges.EntCentreLine()));
    legEdges.SetEntInnerCentreLineCurveType(writeLine(d / (2 * lanes), rc + w / (2 * CirculatingLanes(n)),
                                                      LayoutStyle::DashDotDot, legEdges.EntInnerLaneCentreLine()));
    legEdges.SetEntOuterCentreLineCurveType(writeLine(d - d / (2 * lanes), rc + w - w / (2 * CirculatingLanes(n)),
                                                      LayoutStyle::DashDotDot, legEdges.EntOuterLaneCentreLine()));
}

} // namespace tolve

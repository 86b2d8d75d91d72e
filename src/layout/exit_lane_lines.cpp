/*
 * Lays out the dashed exit lane lines of a leg. GenerateExitLaneLines clears the old lines, spaces
 * position points evenly along tR -> tL and calls BuildLaneLine for each one. BuildLaneLine asks
 * CarriagewayEdges for a tangent circle towards the lane's circulating circle. When there is no
 * circle, or it is too flat or too close, it uses a straight line along beta instead. It then
 * appends the element and the outward line to the given list.
 */
#include "layout/exit_lane_lines.h"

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

using CarriagewayEdges::DistanceFromCentre;
using CarriagewayEdges::OutwardLength;
using CarriagewayEdges::StraightTolerance;

// Builds one lane line from its position point P towards the circulating
// circle of radius rt into list and answers its curve type. The list stays
// empty when a needed crossing with the outer circle does not exist.
int16_t BuildLaneLine(const PointRecord& P, double rt, double beta, double ro, EdgeListClass& list)
{
    const PointRecord O{};
    PointRecord F;
    double r = 0;
    double startAngle = 0;
    double endAngle = 0;
    const int16_t kind =
        CarriagewayEdges::ChooseTangentCircle(CarriagewayEdges::Side::Exit, P, beta, rt, F, r, startAngle, endAngle);
    // Kind 0 means ChooseTangentCircle found no circle; the line is then drawn straight and
    // reported as curve type 1.
    const int16_t curveType = kind == 0 ? int16_t{1} : kind;

    bool straight = true;
    if (kind != 0) {
        // A curve is kept only when its radius is below StraightRadius and P lies more than
        // StraightTolerance outside the outer circle; otherwise the straight line is used.
        straight = !(r < StraightRadius && ro < DistanceFromCentre(P) - StraightTolerance);
    }

    PointRecord X1;
    PointRecord X2;
    PointRecord start;
    PointRecord end;
    if (straight) {
        if (!Geometry::IntersectLineCircle(P, beta, O, ro, X1, X2))
            return curveType;
        start = X1;
        // The straight element starts at the crossing X1 and runs OutwardLength along the reversed
        // bearing beta + Pi.
        end = Geometry::GetPointAtBearing(X1, OutwardLength, beta + Pi);
    } else {
        if (!Geometry::IntersectCircles(F, r, O, ro, X1, X2))
            return curveType;
        double dist = 0;
        // For kind 1 the start angle is recomputed from F to X1 and the arc ends at the chosen
        // endAngle. Other kinds replace endAngle by the bearing of X2 and end the arc at P.
        if (kind == 1) {
            Geometry::CalcDistAndBearing(F, X1, dist, startAngle);
            start = Geometry::GetPointAtBearing(F, r, startAngle);
            end = Geometry::GetPointAtBearing(F, r, endAngle);
        } else {
            Geometry::CalcDistAndBearing(F, X2, dist, endAngle);
            start = Geometry::GetPointAtBearing(F, r, endAngle);
            end = P;
        }
    }

    const auto side = CarriagewayEdges::Side::Exit;
    if (straight)
        CarriagewayEdges::AddStraight(side, list, LayoutStyle::Dashed, start, end, beta);
    else
        CarriagewayEdges::AddCurve(side, list, LayoutStyle::Dashed, kind, F, r, start, end, startAngle, endAngle);

    // After a curve the outward line starts at the position point itself.
    CarriagewayEdges::AddOutwardLine(list, straight ? end : P, beta, LayoutStyle::Dashed);
    return curveType;
}

} // namespace

void GenerateExitLaneLines(const CentreAreaClass& area, const LegClass& leg, LegEdgeListClass& legEdges,
                           const PointRecord& tR, const PointRecord& tL)
{
    // Deleting the last index until the count reaches 0 empties the list whatever its size, so the
    // new lines get indices from 1.
    while (legEdges.NoOfExitLaneMarkingCurves() > 0)
        legEdges.DeleteExitLaneMarkingCurve(legEdges.NoOfExitLaneMarkingCurves());

    double d = 0;
    double b = 0;
    // d and b are the length and bearing of tR -> tL; the position points divide this segment into
    // N equal parts.
    Geometry::CalcDistAndBearing(tR, tL, d, b);

    const double beta = TOLVE_Utility::DegToRad(leg.LegBearing());
    const double rc = area.CentreIslandRadius();
    const double w = area.CirculatingRoadWidth();
    // CirculatingLanes turns a count below 1 into one lane, so the division by n below never
    // divides by 0.
    const double n = CarriagewayEdges::CirculatingLanes(area.NoOfCirculatingLanes());
    const double ro = rc + w;
    const int16_t N = leg.ExitNoOfLanes();
    // k runs from 2 to N, giving N - 1 lines. With N = 3 and d = 9, the points lie 3 and 6 along
    // the segment and aim at radii rc + w/n and rc + 2w/n.
    for (int k = 2; k <= N; ++k) {
        const double rt = (k - 1) * w / n + rc;
        const PointRecord P = Geometry::GetPointAtBearing(tR, (d / N) * (k - 1), b);

        EdgeListClass list;
        const int16_t curveType = BuildLaneLine(P, rt, beta, ro, list);
        // A slot is added for every line, even one whose list stays empty, so line k - 1 always
        // sits at index k - 1.
        legEdges.AddExitLaneMarkingCurve();
        const auto j = static_cast<int16_t>(k - 1);
        legEdges.SetExitLaneMarkingCurveType(j, curveType);
        list.CopyDataTo(*legEdges.ExitLaneMarkings(j));
    }
}

} // namespace tolve

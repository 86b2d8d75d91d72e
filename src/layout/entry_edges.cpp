#include "layout/entry_edges.h"

#include "geometry/constants.h"
#include "geometry/edge_list.h"
#include "geometry/geometry_fillets.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "geometry/layout_containers.h"
#include "geometry/point_class.h"
#include "geometry/run_time_error.h"
#include "geometry/tolve_utility.h"
#include "layout/entry_lane_lines.h"
#include "layout/layout_driver.h"
#include "layout/roundabout.h"
#include "model/centre_area.h"
#include "model/leg.h"

namespace tolve {

namespace {

// How far outside the outer circle a touch point may lie and still make the
// entry element a straight.
constexpr double StraightTolerance = 0.0005;
// Length of the outward line that continues every entry element.
constexpr double OutwardLength = 50;



// Appends an arc with the common drawing attributes of a solid edge.
ArcEdgeClass& AddEdgeArc(EdgeListClass& list)
{
    list.AddArcEdge();
    ArcEdgeClass& arc = *list.ArcEdge(list.NoOfArcs());
    arc.SetColor(LayoutStyle::Color);
    arc.SetLineType(LayoutStyle::Solid);
    arc.SetLineWidth(LayoutStyle::LineWidth);
    return arc;
}

// A straight entry element from start to end; its angles hold the direction
// of approaching traffic.
void AddStraight(EdgeListClass& list, const PointRecord& start, const PointRecord& end, double beta)
{
    ArcEdgeClass& arc = AddEdgeArc(list);
    arc.SetCurveType(3);
    arc.SetRadius(StraightRadius);
    SetFromPointRecord(arc.StartPoint(), start);
    SetFromPointRecord(arc.EndPoint(), end);
    arc.SetStartAngle(beta);
    arc.SetEndAngle(beta);
}

// The entry curve from K (on the outer circle) to T.
void AddCurve(EdgeListClass& list, int16_t curveType, const PointRecord& F, double r, const PointRecord& K,
              const PointRecord& T, double startAngle, double endAngle)
{
    ArcEdgeClass& arc = AddEdgeArc(list);
    arc.SetCurveType(curveType);
    SetFromPointRecord(arc.Centre(), F);
    arc.SetRadius(r);
    SetFromPointRecord(arc.StartPoint(), K);
    SetFromPointRecord(arc.EndPoint(), T);
    arc.SetStartAngle(startAngle);
    arc.SetEndAngle(endAngle);
}

// The 50 m line upstream of the list's entry element.
void AddOutwardLine(EdgeListClass& list, double beta)
{
    const PointRecord start = ToPointRecord(list.ArcEdge(1)->EndPoint());
    list.AddLineEdge();
    LineEdgeClass& line = *list.LineEdge(list.NoOfLines());
    SetFromPointRecord(line.StartPoint(), start);
    SetFromPointRecord(line.EndPoint(), Geometry::GetPointAtBearing(start, OutwardLength, beta + Pi));
    line.SetColor(LayoutStyle::Color);
    line.SetLineType(LayoutStyle::Solid);
    line.SetLineWidth(LayoutStyle::LineWidth);
}

double DistanceFromCentre(const PointRecord& p)
{
    double dist = 0;
    double bearing = 0;
    Geometry::CalcDistAndBearing(PointRecord{}, p, dist, bearing);
    return dist;
}

// The median-side edge: a fillet against the island circle, cut at the outer
// circle, or a straight. Leaves the list empty when a needed crossing with
// the outer circle does not exist.
void BuildRightEdge(double rc, double ro, const LegClass& leg, double beta, LegEdgeListClass& legEdges,
                    PointRecord& tR)
{
    const PointRecord O{};
    const double rR = leg.EntRightRadius();
    const PointRecord pR = Geometry::GetPointAtBearing(O, leg.LegOffset() - leg.EntOffset(), beta + HalfPi);

    EdgeListClass list;
    PointRecord T;
    PointRecord F;
    double startAngle = 0;
    double endAngle = 0;
    int16_t kind = 0;
    if (Geometry::CalcFilletLeftExternal(T, pR, beta, O, rc, rR, F, startAngle, endAngle))
        kind = 1;
    else if (Geometry::CalcFilletRightInternal(T, pR, beta, O, rc, rR, F, startAngle, endAngle))
        kind = 2;
    legEdges.SetEntRightCurveType(kind == 0 ? int16_t{1} : kind);

    tR = PointRecord{};
    PointRecord X1;
    PointRecord X2;
    bool built = false;
    if (kind != 0) {
        tR = T;
        if (ro >= DistanceFromCentre(tR) - StraightTolerance) {
            if (Geometry::IntersectLineCircle(tR, beta, O, ro, X1, X2)) {
                tR = X1;
                AddStraight(list, X1, Geometry::GetPointAtBearing(X1, ro, beta + Pi), beta);
                built = true;
            }
        } else if (Geometry::IntersectCircles(F, rR, O, ro, X1, X2)) {
            double dist = 0;
            double bearingK = 0;
            Geometry::CalcDistAndBearing(F, kind == 1 ? X2 : X1, dist, bearingK);
            const PointRecord K = Geometry::GetPointAtBearing(F, rR, bearingK);
            if (kind == 1)
                AddCurve(list, kind, F, rR, K, tR, startAngle, bearingK);
            else
                AddCurve(list, kind, F, rR, K, tR, bearingK, endAngle);
            built = true;
        }
    } else {
        const PointRecord S = Geometry::GetPointAtBearing(pR, ro + OutwardLength, beta + Pi);
        if (Geometry::IntersectLineCircle(S, beta, O, ro, X1, X2)) {
            tR = X1;
            AddStraight(list, X1, S, beta);
            built = true;
        }
    }
    if (built)
        AddOutwardLine(list, beta);
    list.CopyDataTo(legEdges.EntRightEdges());
}

// The kerb-side edge: a fillet against the outer circle itself, or a
// straight from the base point when the base line misses the outer circle.
void BuildLeftEdge(double ro, const LegClass& leg, double beta, LegEdgeListClass& legEdges, PointRecord& tL)
{
    const PointRecord O{};
    const double rL = leg.EntLeftRadius();
    const PointRecord pL = Geometry::GetPointAtBearing(
        O, leg.LegOffset() - leg.EntOffset() - leg.EntRoadWidth(), beta + HalfPi);

    EdgeListClass list;
    PointRecord T;
    PointRecord F;
    double startAngle = 0;
    double endAngle = 0;
    int16_t kind = 0;
    if (Geometry::CalcFilletLeftExternal(T, pL, beta, O, ro, rL, F, startAngle, endAngle))
        kind = 1;
    else if (Geometry::CalcFilletRightInternal(T, pL, beta, O, ro, rL, F, startAngle, endAngle))
        kind = 2;
    legEdges.SetEntLeftCurveType(kind == 0 ? int16_t{1} : kind);

    if (kind != 0) {
        tL = T;
        // The fillet touches the outer circle at the bearing F -> O.
        const PointRecord K = Geometry::GetPointAtBearing(F, rL, kind == 1 ? endAngle : startAngle);
        AddCurve(list, kind, F, rL, K, tL, startAngle, endAngle);
    } else {
        tL = pL;
        AddStraight(list, pL, Geometry::GetPointAtBearing(pL, ro + OutwardLength, beta + Pi), beta);
    }
    AddOutwardLine(list, beta);
    list.CopyDataTo(legEdges.EntLeftEdges());
}

} // namespace

void BuildEntEdges(const CentreAreaClass& area, const LegClass& leg, LegEdgeListClass& legEdges,
                   PointRecord& tR, PointRecord& tL)
{
    const double rc = area.CentreIslandRadius();
    const double ro = rc + area.CirculatingRoadWidth();
    const double beta = TOLVE_Utility::DegToRad(leg.LegBearing());
    BuildRightEdge(rc, ro, leg, beta, legEdges, tR);
    BuildLeftEdge(ro, leg, beta, legEdges, tL);
}

void GenerateEntEdges(RoundaboutClass& roundabout, int16_t i)
{
    const LegClass* leg = roundabout.RoundaboutData().Leg(i);
    LegEdgeListClass* legEdges = roundabout.RoundaboutGeometry().LegEdges(i);
    if (leg == nullptr || legEdges == nullptr)
        throw RunTimeError(ErrSubscriptOutOfRange, "Subscript out of range");
    const CentreAreaClass& area = roundabout.RoundaboutData().CentreArea();
    PointRecord tR;
    PointRecord tL;
    BuildEntEdges(area, *leg, *legEdges, tR, tL);
    GenerateEntLaneLines(area, *leg, *legEdges, tR, tL);
}

} // namespace tolve

#include "layout/exit_edges.h"

#include "geometry/constants.h"
#include "geometry/edge_list.h"
#include "geometry/geometry_fillets.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "geometry/layout_containers.h"
#include "geometry/point_class.h"
#include "geometry/run_time_error.h"
#include "geometry/tolve_utility.h"
#include "layout/exit_lane_lines.h"
#include "layout/layout_driver.h"
#include "layout/roundabout.h"
#include "model/centre_area.h"
#include "model/leg.h"

namespace tolve {

namespace {

constexpr double StraightTolerance = 0.0005;
constexpr double OutwardLength = 50;



// Appends a solid arc; exit elements keep the CurveType 0 of a new element.
ArcEdgeClass& AddEdgeArc(EdgeListClass& list)
{
    list.AddArcEdge();
    ArcEdgeClass& arc = *list.ArcEdge(list.NoOfArcs());
    arc.SetColor(LayoutStyle::Color);
    arc.SetLineType(LayoutStyle::Solid);
    arc.SetLineWidth(LayoutStyle::LineWidth);
    return arc;
}

// A straight exit element; both angles hold the direction of departing
// traffic, beta + Pi as the plain sum.
void AddStraight(EdgeListClass& list, const PointRecord& start, const PointRecord& end, double beta)
{
    ArcEdgeClass& arc = AddEdgeArc(list);
    arc.SetRadius(StraightRadius);
    SetFromPointRecord(arc.StartPoint(), start);
    SetFromPointRecord(arc.EndPoint(), end);
    arc.SetStartAngle(beta + Pi);
    arc.SetEndAngle(beta + Pi);
}

void AddCurve(EdgeListClass& list, const PointRecord& F, double r, const PointRecord& K, const PointRecord& T,
              double startAngle, double endAngle)
{
    ArcEdgeClass& arc = AddEdgeArc(list);
    SetFromPointRecord(arc.Centre(), F);
    arc.SetRadius(r);
    SetFromPointRecord(arc.StartPoint(), K);
    SetFromPointRecord(arc.EndPoint(), T);
    arc.SetStartAngle(startAngle);
    arc.SetEndAngle(endAngle);
}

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

void BuildRightEdge(double rc, double ro, const LegClass& leg, double beta, LegEdgeListClass& legEdges,
                    PointRecord& tR)
{
    const PointRecord O{};
    const double rR = leg.ExitRightRadius();
    const PointRecord pR = Geometry::GetPointAtBearing(O, leg.LegOffset() + leg.ExitOffset(), beta + HalfPi);

    EdgeListClass list;
    PointRecord T;
    PointRecord F;
    double startAngle = 0;
    double endAngle = 0;
    int16_t kind = 0;
    if (Geometry::CalcFilletRightExternal(T, pR, beta, O, rc, rR, F, startAngle, endAngle))
        kind = 1;
    else if (Geometry::CalcFilletLeftInternal(T, pR, beta, O, rc, rR, F, startAngle, endAngle))
        kind = 2;
    legEdges.SetExitRightCurveType(kind == 0 ? int16_t{1} : kind);

    tR = PointRecord{};
    PointRecord X1;
    PointRecord X2;
    bool built = false;
    if (kind != 0) {
        tR = T;
        if (ro >= DistanceFromCentre(tR) - StraightTolerance) {
            if (Geometry::IntersectLineCircle(tR, beta, O, ro, X1, X2)) {
                tR = X1;
                AddStraight(list, X1, Geometry::GetPointAtBearing(X1, OutwardLength, beta + Pi), beta);
                built = true;
            }
        } else if (Geometry::IntersectCircles(F, rR, O, ro, X1, X2)) {
            // The crossing next to the touch point; its bearing replaces the
            // fillet's bearing towards the island centre.
            double dist = 0;
            double bearingK = 0;
            Geometry::CalcDistAndBearing(F, kind == 1 ? X1 : X2, dist, bearingK);
            const PointRecord K = Geometry::GetPointAtBearing(F, rR, bearingK);
            if (kind == 1)
                AddCurve(list, F, leg.ExitRightRadius(), K, tR, bearingK, endAngle);
            else
                AddCurve(list, F, leg.ExitRightRadius(), K, tR, startAngle, bearingK);
            built = true;
        }
    } else {
        const PointRecord E = Geometry::GetPointAtBearing(pR, ro + OutwardLength, beta + Pi);
        if (Geometry::IntersectLineCircle(E, beta, O, ro, X1, X2)) {
            tR = X1;
            AddStraight(list, X1, E, beta);
            built = true;
        }
    }
    if (built)
        AddOutwardLine(list, beta);
    list.CopyDataTo(legEdges.ExitRightEdges());
}

void BuildLeftEdge(double ro, const LegClass& leg, double beta, LegEdgeListClass& legEdges, PointRecord& tL)
{
    const PointRecord O{};
    const double rL = leg.ExitLeftRadius();
    const PointRecord pL = Geometry::GetPointAtBearing(
        O, leg.LegOffset() + leg.ExitOffset() + leg.ExitRoadWidth(), beta + HalfPi);

    EdgeListClass list;
    PointRecord T;
    PointRecord F;
    double startAngle = 0;
    double endAngle = 0;
    int16_t kind = 0;
    if (Geometry::CalcFilletRightExternal(T, pL, beta, O, ro, rL, F, startAngle, endAngle))
        kind = 1;
    else if (Geometry::CalcFilletLeftInternal(T, pL, beta, O, ro, rL, F, startAngle, endAngle))
        kind = 2;
    legEdges.SetExitLeftCurveType(kind == 0 ? int16_t{1} : kind);

    if (kind != 0) {
        tL = T;
        // The fillet touches the outer circle at the bearing F -> O.
        const PointRecord K = Geometry::GetPointAtBearing(F, rL, kind == 1 ? startAngle : endAngle);
        AddCurve(list, F, leg.ExitLeftRadius(), K, tL, startAngle, endAngle);
    } else {
        tL = pL;
        AddStraight(list, pL, Geometry::GetPointAtBearing(pL, ro + OutwardLength, beta + Pi), beta);
    }
    AddOutwardLine(list, beta);
    list.CopyDataTo(legEdges.ExitLeftEdges());
}

} // namespace

void BuildExitEdges(const CentreAreaClass& area, const LegClass& leg, LegEdgeListClass& legEdges,
                    PointRecord& tR, PointRecord& tL)
{
    const double rc = area.CentreIslandRadius();
    const double ro = rc + area.CirculatingRoadWidth();
    const double beta = TOLVE_Utility::DegToRad(leg.LegBearing());
    BuildRightEdge(rc, ro, leg, beta, legEdges, tR);
    BuildLeftEdge(ro, leg, beta, legEdges, tL);
}

void GenerateExitEdges(RoundaboutClass& roundabout, int16_t i)
{
    const LegClass* leg = roundabout.RoundaboutData().Leg(i);
    LegEdgeListClass* legEdges = roundabout.RoundaboutGeometry().LegEdges(i);
    if (leg == nullptr || legEdges == nullptr)
        throw RunTimeError(ErrSubscriptOutOfRange, "Subscript out of range");
    const CentreAreaClass& area = roundabout.RoundaboutData().CentreArea();
    PointRecord tR;
    PointRecord tL;
    BuildExitEdges(area, *leg, *legEdges, tR, tL);
    GenerateExitLaneLines(area, *leg, *legEdges, tR, tL);
}

} // namespace tolve

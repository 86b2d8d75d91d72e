/*
 * Builds one side of a leg around a roundabout centred at O = (0, 0), where the outer circle has
 * radius Ro = island radius + circulating width. Each edge is one element next to that circle,
 * followed by a 50 m outward line. BuildEdges converts the bearing to radians and builds two
 * edges, each into a fresh local list that is then copied into the caller's list: the median-side
 * edge against the island circle, and the kerb-side edge against the outer circle. The element
 * helpers read the Side to choose the curve type and the direction the angles point. GenerateSide
 * checks both indices, then runs the side's edge builder before its line builder, because the
 * lines are laid out between the touch points the edges leave.
 */
#include "layout/carriageway_edges.h"

#include "geometry/constants.h"
#include "geometry/edge_list.h"
#include "geometry/geometry_fillets.h"
#include "geometry/geometry_intersections.h"
#include "geometry/geometry_points.h"
#include "geometry/layout_containers.h"
#include "geometry/point_class.h"
#include "geometry/run_time_error.h"
#include "geometry/tolve_utility.h"
#include "layout/layout_driver.h"
#include "model/centre_area.h"
#include "model/leg.h"
#include "model/roundabout_data.h"

namespace tolve::CarriagewayEdges {

namespace {

// Appends an arc with the common colour and line width and the given line type.
ArcEdgeClass& AddStyledArc(EdgeListClass& list, int16_t lineType)
{
    // AddArcEdge appends at the end, so the new arc is the one at index NoOfArcs; indices count
    // from 1.
    list.AddArcEdge();
    ArcEdgeClass& arc = *list.ArcEdge(list.NoOfArcs());
    arc.SetColor(LayoutStyle::Color);
    arc.SetLineType(lineType);
    arc.SetLineWidth(LayoutStyle::LineWidth);
    return arc;
}

using FilletFunction = bool (*)(PointRecord&, const PointRecord&, double, const PointRecord&, double, double,
                                PointRecord&, double&, double&);

// The fillet choice of a side, in the order tried: the external fillet gives
// curve type 1, the internal one curve type 2, neither 0.
int16_t ChooseFillet(Side side, const PointRecord& P, double beta, double R, double rf, PointRecord& T,
                     PointRecord& F, double& startAngle, double& endAngle)
{
    // Entry tries the left external fillet and then the right internal one; exit tries the mirror
    // pair, right external and then left internal.
    const FilletFunction external =
        side == Side::Entry ? &Geometry::CalcFilletLeftExternal : &Geometry::CalcFilletRightExternal;
    const FilletFunction internal =
        side == Side::Entry ? &Geometry::CalcFilletRightInternal : &Geometry::CalcFilletLeftInternal;
    const PointRecord O{};
    if (external(T, P, beta, O, R, rf, F, startAngle, endAngle))
        return 1;
    if (internal(T, P, beta, O, R, rf, F, startAngle, endAngle))
        return 2;
    return 0;
}

// The outward line after the list's edge element.
void AddEdgeOutwardLine(EdgeListClass& list, double beta)
{
    // Callers build into a fresh list, so arc 1 is the edge element itself. The line starts at its
    // EndPoint, which is the upstream end of a straight or the touch point of a curve.
    AddOutwardLine(list, ToPointRecord(list.ArcEdge(1)->EndPoint()), beta, LayoutStyle::Solid);
}

} // namespace

double DistanceFromCentre(const PointRecord& p)
{
    double dist = 0;
    double bearing = 0;
    Geometry::CalcDistAndBearing(PointRecord{}, p, dist, bearing);
    return dist;
}

void AddOutwardLine(EdgeListClass& list, const PointRecord& start, double beta, int16_t lineType)
{
    list.AddLineEdge();
    LineEdgeClass& line = *list.LineEdge(list.NoOfLines());
    SetFromPointRecord(line.StartPoint(), start);
    // The line runs OutwardLength from start along beta + Pi, the reverse of the leg bearing.
    SetFromPointRecord(line.EndPoint(), Geometry::GetPointAtBearing(start, OutwardLength, beta + Pi));
    line.SetColor(LayoutStyle::Color);
    line.SetLineType(lineType);
    line.SetLineWidth(LayoutStyle::LineWidth);
}

void AddStraight(Side side, EdgeListClass& list, int16_t lineType, const PointRecord& start,
                 const PointRecord& end, double beta)
{
    ArcEdgeClass& arc = AddStyledArc(list, lineType);
    // Only entry elements carry a curve type; exit straights keep CurveType 0.
    if (side == Side::Entry)
        arc.SetCurveType(3);
    arc.SetRadius(StraightRadius);
    SetFromPointRecord(arc.StartPoint(), start);
    SetFromPointRecord(arc.EndPoint(), end);
    // Both angles are equal because a straight has no sweep; the side only decides whether they
    // point along or against beta.
    const double angle = side == Side::Entry ? beta : beta + Pi;
    arc.SetStartAngle(angle);
    arc.SetEndAngle(angle);
}

void AddCurve(Side side, EdgeListClass& list, int16_t lineType, int16_t curveType, const PointRecord& F, double r,
              const PointRecord& K, const PointRecord& T, double startAngle, double endAngle)
{
    ArcEdgeClass& arc = AddStyledArc(list, lineType);
    if (side == Side::Entry)
        arc.SetCurveType(curveType);
    SetFromPointRecord(arc.Centre(), F);
    arc.SetRadius(r);
    SetFromPointRecord(arc.StartPoint(), K);
    SetFromPointRecord(arc.EndPoint(), T);
    arc.SetStartAngle(startAngle);
    arc.SetEndAngle(endAngle);
}

double CirculatingLanes(int16_t n)
{
    // For example, 0 or -2 lanes give 1.0 and 3 gives 3.0, so dividing by the result never divides
    // by zero.
    return n < 1 ? 1.0 : static_cast<double>(n);
}

int16_t ChooseTangentCircle(Side side, const PointRecord& P, double beta, double rt, PointRecord& F, double& r,
                            double& startAngle, double& endAngle)
{
    using TangentFunction =
        bool (*)(const PointRecord&, double&, const PointRecord&, double, PointRecord&, double&, double&, double&);
    const TangentFunction external = side == Side::Entry ? &Geometry::CalcTangentCircleAtPointLeftExternal
                                                         : &Geometry::CalcTangentCircleAtPointRightExternal;
    const TangentFunction internal = side == Side::Entry ? &Geometry::CalcTangentCircleAtPointRightInternal
                                                         : &Geometry::CalcTangentCircleAtPointLeftInternal;
    const PointRecord O{};
    // The tangent functions take the bearing by non-const reference, so each try starts from a
    // fresh copy of beta.
    double b = beta;
    if (external(P, b, O, rt, F, r, startAngle, endAngle))
        return 1;
    b = beta;
    if (internal(P, b, O, rt, F, r, startAngle, endAngle))
        return 2;
    return 0;
}

namespace {

// The median-side edge into list (left empty when a needed crossing does not
// exist); sets tR and answers the leg-level curve type.
int16_t BuildRightEdge(Side side, double rc, double ro, double offset, double rR, double beta,
                       EdgeListClass& list, PointRecord& tR)
{
    const PointRecord O{};
    // The base point lies offset metres from O, at a right angle (beta + HalfPi) to the leg
    // bearing.
    const PointRecord pR = Geometry::GetPointAtBearing(O, offset, beta + HalfPi);

    PointRecord T;
    PointRecord F;
    double startAngle = 0;
    double endAngle = 0;
    const int16_t kind = ChooseFillet(side, pR, beta, rc, rR, T, F, startAngle, endAngle);

    // tR starts at (0, 0), so a no-fillet edge whose line misses the outer circle leaves it there.
    tR = PointRecord{};
    PointRecord X1;
    PointRecord X2;
    bool built = false;
    if (kind != 0) {
        tR = T;
        // The touch point lies inside the outer circle or at most StraightTolerance outside it, so
        // the element becomes a straight cut where the line through tR meets that circle. With Ro
        // = 30, a touch point at 30.0004 m gives a straight and one at 30.001 m gives a curve.
        if (ro >= DistanceFromCentre(tR) - StraightTolerance) {
            if (Geometry::IntersectLineCircle(tR, beta, O, ro, X1, X2)) {
                tR = X1;
                // An entry straight runs Ro upstream, an exit straight 50 m.
                const double length = side == Side::Entry ? ro : OutwardLength;
                const PointRecord S = Geometry::GetPointAtBearing(X1, length, beta + Pi);
                AddStraight(side, list, LayoutStyle::Solid, X1, S, beta);
                built = true;
            }
        } else if (Geometry::IntersectCircles(F, rR, O, ro, X1, X2)) {
            // The crossing next to the touch point; its bearing replaces the
            // fillet's bearing towards the island centre.
            const bool firstCrossing = (kind == 1) == (side == Side::Exit);
            double dist = 0;
            double bearingK = 0;
            Geometry::CalcDistAndBearing(F, firstCrossing ? X1 : X2, dist, bearingK);
            // K is placed exactly rR from F along the crossing's bearing instead of taking the
            // crossing point itself.
            const PointRecord K = Geometry::GetPointAtBearing(F, rR, bearingK);
            // The crossing's bearing replaces the start angle in the first case and the end angle
            // otherwise, so the arc runs from K on the outer circle to tR.
            if (firstCrossing)
                AddCurve(side, list, LayoutStyle::Solid, kind, F, rR, K, tR, bearingK, endAngle);
            else
                AddCurve(side, list, LayoutStyle::Solid, kind, F, rR, K, tR, startAngle, bearingK);
            built = true;
        }
    } else {
        // With no fillet, S lies Ro + 50 m upstream of pR, and the line from S along beta meets
        // the outer circle at X1, which becomes tR.
        const PointRecord S = Geometry::GetPointAtBearing(pR, ro + OutwardLength, beta + Pi);
        if (Geometry::IntersectLineCircle(S, beta, O, ro, X1, X2)) {
            tR = X1;
            AddStraight(side, list, LayoutStyle::Solid, X1, S, beta);
            built = true;
        }
    }
    // If no crossing exists, the list stays empty and gets no outward line, since
    // AddEdgeOutwardLine reads arc 1.
    if (built)
        AddEdgeOutwardLine(list, beta);
    // An edge without a fillet reports curve type 1, the same as an external fillet.
    return kind == 0 ? int16_t{1} : kind;
}

// The kerb-side edge into list; sets tL and answers the leg-level curve type.
int16_t BuildLeftEdge(Side side, double ro, double offset, double rL, double beta, EdgeListClass& list,
                      PointRecord& tL)
{
    const PointRecord O{};
    const PointRecord pL = Geometry::GetPointAtBearing(O, offset, beta + HalfPi);

    PointRecord T;
    PointRecord F;
    double startAngle = 0;
    double endAngle = 0;
    // This fillet lies against the outer circle itself, so unlike the right edge it needs no cut.
    const int16_t kind = ChooseFillet(side, pL, beta, ro, rL, T, F, startAngle, endAngle);

    if (kind != 0) {
        tL = T;
        // The fillet touches the outer circle at the bearing F -> O.
        const bool atStart = (kind == 1) == (side == Side::Exit);
        const PointRecord K = Geometry::GetPointAtBearing(F, rL, atStart ? startAngle : endAngle);
        AddCurve(side, list, LayoutStyle::Solid, kind, F, rL, K, tL, startAngle, endAngle);
    } else {
        // Without a fillet, the base point serves as the touch point and the straight runs Ro + 50
        // m upstream from it.
        tL = pL;
        const PointRecord S = Geometry::GetPointAtBearing(pL, ro + OutwardLength, beta + Pi);
        AddStraight(side, list, LayoutStyle::Solid, pL, S, beta);
    }
    // This edge always has an element, so it always gets its outward line.
    AddEdgeOutwardLine(list, beta);
    return kind == 0 ? int16_t{1} : kind;
}

} // namespace

SideCurveTypes BuildEdges(Side side, const CentreAreaClass& area, double legBearing, const SideEdgeData& data,
                          EdgeListClass& rightEdges, EdgeListClass& leftEdges, PointRecord& tR, PointRecord& tL)
{
    const double rc = area.CentreIslandRadius();
    const double ro = rc + area.CirculatingRoadWidth();
    const double beta = TOLVE_Utility::DegToRad(legBearing);
    SideCurveTypes types;

    EdgeListClass right;
    types.right = BuildRightEdge(side, rc, ro, data.rightOffset, data.rightRadius, beta, right, tR);
    right.CopyDataTo(rightEdges);

    EdgeListClass left;
    types.left = BuildLeftEdge(side, ro, data.leftOffset, data.leftRadius, beta, left, tL);
    left.CopyDataTo(leftEdges);
    return types;
}

void GenerateSide(const RoundaboutDataClass& data, RoundaboutGeometryClass& layout, int16_t i,
                  SideEdgesBuilder buildEdges, SideLinesBuilder buildLines)
{
    const LegClass* leg = data.Leg(i);
    LegEdgeListClass* legEdges = layout.LegEdges(i);
    // The check comes before anything is written, so a bad index throws with the layout untouched.
    if (leg == nullptr || legEdges == nullptr)
        throw RunTimeError(ErrSubscriptOutOfRange, "Subscript out of range");
    const CentreAreaClass& area = data.CentreArea();
    PointRecord tR;
    PointRecord tL;
    // buildEdges must run first: it fills tR and tL, which buildLines reads.
    buildEdges(area, *leg, *legEdges, tR, tL);
    buildLines(area, *leg, *legEdges, tR, tL);
}

} // namespace tolve::CarriagewayEdges
